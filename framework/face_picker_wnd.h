#pragma once
// The chat pane's grid of face pictures: a popup of 24-pixel cells, ten to a row, one
// button per face of the face folder (at most 256), each with its remark from face.ini as
// the tooltip. A click hides the grid and tells the owner the face's number
// (WM_FACE_SELECTED); a click anywhere else only hides it.
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class CImageButton;

class CFacePickerWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCellSize = 24;
    static constexpr int kColumns = 10;
    static constexpr int kFaceSize = 20;

    CFacePickerWnd();

    void SetOwner(QWidget* owner) { owner_ = owner; }
    // The folder of the faces and of face.ini, ending in '/'.
    void SetFaceFolder(const std::string& folder) { folder_ = folder; }
    // Makes the buttons of the folder's faces once; the picker takes its size from them.
    void LoadFaces();
    bool IsLoaded() const { return loaded_; }
    int GetFaceCount() const { return static_cast<int>(faces_.size()); }
    // The face buttons in grid order; each button's control id is its face number.
    const std::vector<CImageButton*>& FaceButtons() const { return faces_; }

    // A click on the face with that number.
    void OnFaceClicked(int face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddFace(int number, const QPixmap& picture, const std::string& remark);

    QPointer<QWidget> owner_;
    std::string folder_;
    std::vector<CImageButton*> faces_;
    bool loaded_ = false;
};
