#include "controls/chat_rich_edit.h"

#include <QScrollBar>

#include <algorithm>

#include "controls/url_runs.h"
#include "net/wyd_path.h"
#include "platform/ui/color.h"
#include "platform/ui/font_faces.h"

namespace {

constexpr int kTwipsPerPoint = 20;

// Line ends as the log shows them: "\r\n", a lone '\r' and a lone '\n' each make one break.
QString DisplayText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Untagged text: the log's font, black, no effects.
QTextCharFormat DefaultFormat(const QFont& font) {
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(platform::ToQColor(0));
    return format;
}

}  // namespace

void InsertBitmapObject(QTextCursor& cursor, const QImage& image) { cursor.insertImage(image); }

CChatRichEdit::CChatRichEdit(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // The log only grows: nothing of it is ever undone, so no undo history is kept.
    document()->setUndoRedoEnabled(false);
    // Chat runs left to right; fixing it spares the layout a scan of every new line.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    defaultFormat_ = DefaultFormat(font());
    connect(this, &QTextBrowser::anchorClicked, this, &CChatRichEdit::OnAnchorClicked);
}

void CChatRichEdit::SetDefaultFont() {
    const QFont font = platform::MakeFont(QString::fromUtf8(kChatDefaultFace), 12, 400);
    setFont(font);
    document()->setDefaultFont(font);
    defaultFormat_ = DefaultFormat(font);
}

void CChatRichEdit::AppendLine(const std::string& markup) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // One edit for the whole line: the log is laid out once, not after every piece.
    end.beginEditBlock();
    for (const ChatPiece& piece : ParseChatMarkup(markup, options_)) AppendPiece(end, piece);
    end.endEditBlock();
    // Every line, even one that adds nothing, leaves the log at its end.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

std::string CChatRichEdit::GetLinkTarget(const std::string& linkText, bool* addIdentity) const {
    const auto it = linkMap_.find(linkText);
    if (it == linkMap_.end()) return {};
    if (addIdentity) *addIdentity = it->second.addIdentity != 0;
    return it->second.linkTarget;
}

void CChatRichEdit::AppendPiece(QTextCursor& end, const ChatPiece& piece) {
    if (piece.face) InsertFace(end, *piece.face);
    if (!piece.style) {
        InsertText(end, piece.text, defaultFormat_, autoUrlDetect_);
        return;
    }
    const TextStyleRecord& style = *piece.style;
    if (!style.link) {
        InsertText(end, piece.text, FormatOf(style), autoUrlDetect_);
        return;
    }
    linkMap_.insert_or_assign(std::string(piece.text), style);
    InsertText(end, piece.text, LinkFormat(FormatOf(style), piece.text, end.position()), false);
}

void CChatRichEdit::InsertFace(QTextCursor& end, int number) {
    const std::string path = faceFolder_ + std::to_string(number) + ".bmp";
    auto it = faces_.find(path);
    if (it == faces_.end()) {
        QImage image;
        // A missing or unreadable picture inserts nothing; the line goes on.
        if (!PathExists(path, 0) || !image.load(QString::fromStdString(path))) return;
        it = faces_.emplace(path, std::move(image)).first;
    }
    InsertBitmapObject(end, it->second);
}

void CChatRichEdit::InsertText(QTextCursor& end, std::string_view text, const QTextCharFormat& format,
                               bool autoUrls) {
    size_t done = 0;
    if (autoUrls) {
        for (const TextRun& run : FindUrlRuns(text)) {
            end.insertText(DisplayText(text.substr(done, run.offset - done)), format);
            const std::string_view url = text.substr(run.offset, run.length);
            end.insertText(DisplayText(url), LinkFormat(format, url, end.position()));
            done = run.offset + run.length;
        }
    }
    end.insertText(DisplayText(text.substr(done)), format);
}

QTextCharFormat CChatRichEdit::LinkFormat(QTextCharFormat format, std::string_view text, int start) {
    format.setAnchor(true);
    format.setAnchorHref(QString::number(linkSpans_.size()));
    format.setFontUnderline(true);
    linkSpans_.push_back({std::string(text), start});
    return format;
}

QTextCharFormat CChatRichEdit::FormatOf(const TextStyleRecord& style) const {
    QTextCharFormat format;
    // Qt takes no size of 0 or below: such text shows at the smallest size there is.
    format.setFontPointSize(static_cast<double>(std::max(style.heightTwips, 1)) / kTwipsPerPoint);
    format.setForeground(platform::ToQColor(style.color));
    format.setFontFamilies({platform::ResolveFaceName(QString::fromStdString(style.face))});
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    return format;
}

void CChatRichEdit::OnAnchorClicked(const QUrl& anchor) {
    bool isNumber = false;
    const qsizetype index = anchor.toString().toLongLong(&isNumber);
    if (!isNumber || index < 0 || index >= static_cast<qsizetype>(linkSpans_.size())) return;
    const LinkSpan& span = linkSpans_[static_cast<size_t>(index)];
    emit LinkClicked(span.text, span.start);
}
