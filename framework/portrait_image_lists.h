#pragma once
// The portrait lists as pictures: each portrait at 32 and at 16 pixels, the mask colour
// RGB(0, 128, 128) made transparent.
#include <QImage>
#include <QList>

#include "framework/portrait_lists.h"
#include "platform/core/colorref.h"

inline constexpr platform::ColorRef kPortraitMaskColor = 0x808000;  // RGB(0, 128, 128)

class PortraitImageLists : public PortraitLists {
public:
    int AddFile(const std::string& path) override;
    int AddIcon() override;
    int Count() const override { return static_cast<int>(large_.size()); }

    const QImage& Large(int index) const { return large_.at(index); }
    const QImage& Small(int index) const { return small_.at(index); }

private:
    int Add(const QImage& picture);

    QList<QImage> large_;  // 32 x 32
    QList<QImage> small_;  // 16 x 16
};

// The program's icon (resource 151), drawn here until the resources hold one.
QImage ProgramIcon();
