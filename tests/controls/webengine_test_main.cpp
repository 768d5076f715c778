// The main of the web view suite.
#include "support/webengine_main.h"

int main(int argc, char** argv) { return testing_support::RunWebEngineSuites(argc, argv); }
