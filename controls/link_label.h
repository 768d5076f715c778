#pragma once
// A plain text that looks like a web link: the link colour, another while the mouse is over
// it, a hand cursor and a tooltip with its link text. It opens nothing itself: a click signals
// its id and the parent acts.
#include <QCursor>
#include <QLabel>

#include <optional>

#include "platform/core/colorref.h"

class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr platform::ColorRef kHighlightColour = 0xFFFFFFFF;  // -1: COLOR_HIGHLIGHT

    explicit CLinkLabel(int id = 0, QWidget* parent = nullptr);

    void SetColors(platform::ColorRef link, platform::ColorRef visited, platform::ColorRef hover = kHighlightColour);
    void SetLinkCursor(std::optional<QCursor> cursor);
    // Once the label has its text, font, alignment and place: takes the text as link text when
    // none was given, gives the label its font, fits it to its text, sets the cursor and tooltip.
    void PreSubclassWindow();
    // With the fit flag only: the label takes the size of its text and keeps the edge its
    // alignment names.
    void FitToText();
    void LoadHandCursor();

    // What the program leaves at its defaults.
    void SetLinkText(const QString& text) { linkText_ = text; }
    void SetVisited(bool visited);
    void SetUnderline(bool underline) { underline_ = underline; }
    void SetFitToText(bool fit) { fit_ = fit; }

    int Id() const;  // its control id
    bool IsHovered() const { return hover_; }
    QColor TextColour() const;

signals:
    void clicked(int id);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Recolour();

    platform::ColorRef linkColour_ = 0xEE0000;
    platform::ColorRef visitedColour_ = 0x8B1A55;
    platform::ColorRef hoverColour_;
    bool hover_ = false;
    bool visited_ = false;
    bool underline_ = false;
    bool fit_ = false;
    QString linkText_;
    std::optional<QCursor> cursor_;
};
