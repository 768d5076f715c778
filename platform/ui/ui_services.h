#pragma once
// The platform services a windowed program installs once its QApplication exists: the
// wait helper behind RunBlocking, the busy cursor, and message boxes that show.
namespace platform {

void InstallUiServices();

}  // namespace platform
