#pragma once
// The web view as a plain child control: it takes the place and the id of a placeholder
// among its parent's children.
#include "controls/fix_html_view.h"

class CHtmlCtrl : public CFixHtmlView {
    Q_OBJECT

public:
    using CFixHtmlView::CFixHtmlView;

    // Replaces the parent's child with that control id: the view takes its rectangle and id
    // and shows there, and the placeholder goes. False, with nothing changed, without one.
    bool CreateFromStatic(int controlId, QWidget& parent);
};
