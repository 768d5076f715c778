#pragma once
// The program's own resources by their numeric ids: bitmaps, icons, the PNG picture, menu
// templates and WAV sounds, compiled in from the resource file that the asset generator
// writes (res/). Each kind has its own folder in the resource file, named by id.
#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform {

enum class ResourceKind { Bitmap, Icon, Png, Menu, Sound };

// The resource's path inside the resource file (":/bitmap/28900.bmp").
QString ResourcePath(ResourceKind kind, int id);

// Each is null or empty when the program has no such resource. Bitmaps keep their stored
// pixels (no alpha): callers apply their own key colour; the PNG keeps its transparency.
QPixmap LoadBitmapResource(int id);
QIcon LoadIconResource(int id);
QPixmap LoadPngResource(int id);
QByteArray LoadMenuResource(int id);   // the RT_MENU template's bytes
QByteArray LoadSoundResource(int id);  // a whole WAV file

}  // namespace platform
