#pragma once
// The toast that asks me whether a looker-on may see my cards: it rises beside the main
// window with the looker-on's portrait and name and two links, "同意" and "拒绝". The
// answer is signalled once; a toast nobody answers sinks after its stay and says nothing.
#include <QRect>

#include "controls/slide_popup_dlg.h"

class CCardViewRequestDlg : public CSlidePopupDlg {
    Q_OBJECT

public:
    static constexpr unsigned kTemplateId = 148;
    static constexpr int kFallbackPortrait = 162;
    static constexpr unsigned kAnswerSound = 29010;
    static constexpr int kStaySeconds = 30;
    static constexpr platform::ColorRef kBackground = 0x808000;
    enum ControlId : int { kName = 1015, kPortrait = 1016, kAgree = 1017, kRefuse = 1018 };

    explicit CCardViewRequestDlg(int requesterUserId);

    int GetRequesterUserId() const { return requester_; }
    // Size, colour and stay, standing inside the main window's bottom-right corner.
    void PlaceOver(const QRect& mainWindowFrame);

    void OnAgree() { Answer(1); }
    void OnRefuse() { Answer(0); }

signals:
    // 1 agree, 0 refuse; the owner connects it (queued, as the answer is posted).
    void Answered(int requesterUserId, int agree);

protected:
    bool CreateFromTemplate(unsigned templateId) override;
    bool OnInitDialog() override;

private:
    void Answer(int agree);
    QPixmap Portrait() const;

    int requester_;
    bool answered_ = false;
};
