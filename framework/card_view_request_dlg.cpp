/*
 * Fills the slide-up toast and reports its answer. CreateFromTemplate builds the controls with
 * link labels for three of the ids, and OnInitDialog then looks them up by that type and connects
 * the two answer links. Both lead to Answer, which lets only the first one through.
 */
#include "framework/card_view_request_dlg.h"

#include <QLabel>

#include "controls/link_label.h"
#include "controls/qt_geometry.h"
#include "framework/card_view_toast_placement.h"
#include "framework/game_app.h"
#include "framework/sounds.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen_scale.h"
#include "res/dialog_templates.h"

namespace {

constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// OnInitDialog looks these ids up as CLinkLabel, so this list and those lookups have to change
// together.
bool IsLink(int id) {
    return id == CCardViewRequestDlg::kName || id == CCardViewRequestDlg::kAgree || id == CCardViewRequestDlg::kRefuse;
}

}  // namespace

CCardViewRequestDlg::CCardViewRequestDlg(int requesterUserId) : requester_(requesterUserId) {}

void CCardViewRequestDlg::PlaceOver(const QRect& mainWindowFrame) {
    // The scale functions are passed in, which keeps the placement arithmetic free of the platform
    // code.
    const CardViewToastPlacement place = PlaceCardViewToast(
        controls::FromQRect(mainWindowFrame), Motion().WorkArea().bottom, platform::ScaleX, platform::ScaleY);
    SetTopColor(kBackground);
    SetBottomColor(kBackground);
    SetSize(place.size.cx, place.size.cy);
    SetLeft(place.left);
    RaiseBottom(place.raise);
    SetStayTime(kStaySeconds);
}

bool CCardViewRequestDlg::CreateFromTemplate(unsigned templateId) {
    const platform::DialogTemplate* dialog = res::FindDialogTemplate(static_cast<int>(templateId));
    if (!dialog) return false;
    platform::BuildDialog(*this, *dialog, [](const platform::DialogControl& control, QWidget* parent) -> QWidget* {
        // Null leaves the control to the builder; the portrait, for one, is later looked up as a
        // plain QLabel.
        if (!IsLink(control.id)) return nullptr;
        auto* label = new CLinkLabel(control.id, parent);
        label->setText(QString::fromUtf8(control.text));
        return label;
    });
    return true;
}

bool CCardViewRequestDlg::OnInitDialog() {
    // The template has to hold all four ids, as each lookup's result is used directly.
    platform::FindControl<QLabel>(*this, kPortrait)->setPixmap(Portrait());
    auto* agree = platform::FindControl<CLinkLabel>(*this, kAgree);
    auto* refuse = platform::FindControl<CLinkLabel>(*this, kRefuse);
    auto* name = platform::FindControl<CLinkLabel>(*this, kName);
    for (CLinkLabel* label : {agree, refuse, name}) label->PreSubclassWindow();
    agree->SetColors(kBlack, kBlack, kWhite);
    refuse->SetColors(kBlack, kBlack, kWhite);
    name->SetColors(kWhite, kWhite, kWhite);
    // The name shares the label type but acts as plain text: one colour throughout, no link
    // cursor, and no connection to its click.
    name->SetLinkCursor(std::nullopt);
    // Without an app the name keeps the template's text.
    if (const CGameApp* app = GetGameApp()) name->setText(QString::fromStdString(app->GetUserName(requester_)));
    connect(agree, &CLinkLabel::clicked, this, [this] { OnAgree(); });
    connect(refuse, &CLinkLabel::clicked, this, [this] { OnRefuse(); });
    return true;
}

QPixmap CCardViewRequestDlg::Portrait() const {
    if (const CGameApp* app = GetGameApp()) {
        // Portrait 12 is the file "12_0.bmp". No separator is added, so the directory has to end
        // with one. A file that cannot be loaded gives a null pixmap, and the built-in bitmap is
        // used.
        const QPixmap portrait(QString::fromStdString(app->GetPortraitDir() + std::to_string(app->GetUserPortrait(requester_)) +
                                                      "_0.bmp"));
        if (!portrait.isNull()) return portrait;
    }
    return platform::LoadBitmapResource(kFallbackPortrait);
}

void CCardViewRequestDlg::Answer(int agree) {
    if (answered_) return;  // a second click while the toast sinks
    // Set before the hide and the signal, so a call that comes back in from either finds the toast
    // answered.
    answered_ = true;
    PlaySoundResource(kAnswerSound);
    StartHide();
    emit Answered(requester_, agree);
}
