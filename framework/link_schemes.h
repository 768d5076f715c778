#pragma once
// The platform's link schemes inside advert pages (kvnold, kvnnew, kvnapp), made known to
// the browser so that a click on such a link comes to the view as a navigation, where the
// link handler takes it, instead of going to the desktop. main() calls RegisterLinkSchemes
// before the application object is made, as the browser wants.
class QWebEngineProfile;

void RegisterLinkSchemes();

// The browser navigates to a scheme only when the profile has a handler for it: this one
// refuses every load (the view cancels the navigation before one could start). Once per
// profile is enough; again does nothing.
void InstallLinkSchemeHandlers(QWebEngineProfile& profile);
