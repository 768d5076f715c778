// The main of the advert pane's suite: the link schemes are made known before the
// application object, as main() does.
#include "framework/link_schemes.h"
#include "support/webengine_main.h"

int main(int argc, char** argv) {
    RegisterLinkSchemes();
    return testing_support::RunWebEngineSuites(argc, argv);
}
