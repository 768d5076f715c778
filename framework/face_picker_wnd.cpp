/*
 * Builds the grid of face buttons from a folder and reports the one clicked. The owner and the
 * folder have to be set before LoadFaces, which lists the files, loads each picture and hands it
 * to AddFace with its remark. AddFace places the button by the count so far and ties its click to
 * OnFaceClicked, which hides the grid and messages the owner.
 */
#include "framework/face_picker_wnd.h"

#include <QBitmap>
#include <QPainter>

#include "controls/image_button.h"
#include "framework/face_files.h"
#include "framework/frame_messages.h"
#include "controls/gbk_cap.h"
#include "platform/core/ini_file.h"
#include "platform/ui/control_id.h"
#include "platform/ui/window_message.h"

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr size_t kRemarkMaxBytes = 253;

// The key is the face number in the [Remark] section; the limit counts GBK bytes, not UTF-8 ones.
std::string RemarkOf(const platform::IniFile& remarks, int face) {
    return std::string(CutToGbkBytes(remarks.GetString("Remark", std::to_string(face)), kRemarkMaxBytes));
}

// The picture at the grid's size with its white made clear.
QPixmap FacePicture(const QPixmap& picture) {
    QPixmap face = picture.scaled(CFacePickerWnd::kFaceSize, CFacePickerWnd::kFaceSize);
    // The masked pixels let the button's own background show through, white or the hover colour.
    face.setMask(face.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return face;
}

}  // namespace

CFacePickerWnd::CFacePickerWnd() : QWidget(nullptr, Qt::Popup) {}

void CFacePickerWnd::LoadFaces() {
    if (loaded_) return;
    // Set before the work, so even an empty folder is read only once and a later SetFaceFolder
    // changes nothing.
    loaded_ = true;
    const platform::IniFile remarks(folder_ + "face.ini");
    for (const FaceFile& file : ListFaceFiles(folder_)) {
        if (GetFaceCount() == kMaxFaces) break;
        const QPixmap picture(QString::fromStdString(file.path));
        // An unreadable picture takes no cell and does not count towards kMaxFaces.
        if (picture.isNull()) continue;
        AddFace(file.number, picture, RemarkOf(remarks, file.number));
    }
    // Rounds up to whole rows: 23 faces give (23 + 9) / 10 = 3 rows, a picker of 240 by 72 pixels.
    const int rows = (GetFaceCount() + kColumns - 1) / kColumns;
    setFixedSize(kColumns * kCellSize, rows * kCellSize);
}

void CFacePickerWnd::AddFace(int number, const QPixmap& picture, const std::string& remark) {
    const int index = GetFaceCount();
    auto* button = new CImageButton(this);
    platform::SetControlId(*button, number);
    // Index 23 lands in column 3 of row 2, at x 72 and y 48.
    button->setGeometry(index % kColumns * kCellSize, index / kColumns * kCellSize, kCellSize, kCellSize);
    button->SetIcon(FacePicture(picture));
    if (!remark.empty()) button->SetTooltipText(remark.c_str());  // no empty tip box
    button->SetColor(IMGBTN_COLOR_BK_ACTIVE, kWhite);
    button->SetColor(IMGBTN_COLOR_BK_NORMAL, kWhite);
    button->OffsetColor(IMGBTN_COLOR_BK_ACTIVE, -255);  // hovering shows black
    connect(button, &QPushButton::clicked, this, [this, number] { OnFaceClicked(number); });
    faces_.push_back(button);
}

void CFacePickerWnd::OnFaceClicked(int face) {
    if (face < 1 || face > kMaxFaces) return;  // shown, but beyond the ids a click can carry
    hide();
    if (owner_) platform::SendWindowMessage(*owner_, WM_FACE_SELECTED, static_cast<std::uintptr_t>(face), 0);
}

void CFacePickerWnd::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::white); }
