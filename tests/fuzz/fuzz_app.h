#pragma once
// What the fuzz targets run the application on: folders that do not exist and one
// Ethernet adapter, so that nothing is read from or written to a file.
#include "framework/game_app.h"

inline AppEnvironment FuzzEnvironment() {
    AppEnvironment environment;
    environment.programFolder = "/nonexistent/";
    environment.machine.systemFolder = "/nonexistent/";
    environment.machine.ethernet = [] {
        return std::optional<std::vector<platform::HardwareAddress>>({{1, 2, 3, 4, 5, 6}});
    };
    return environment;
}
