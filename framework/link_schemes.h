#pragma once
// The platform's link schemes inside advert pages (kvnold, kvnnew, kvnapp), made known to
// the browser so that a click on such a link comes to the view as a navigation, where the
// link handler takes it, instead of going to the desktop. main() calls it before the
// application object is made, as the browser wants.
void RegisterLinkSchemes();
