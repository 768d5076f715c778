#pragma once
// The read-only chat log: every line comes as chat mark-up (controls/chat_markup.h) and goes
// in at the end as formatted plain text, face pictures and links. Nothing of a line is ever
// read as HTML.
#include <QImage>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>

#include <map>
#include <string>
#include <vector>

#include "controls/chat_markup.h"

// Kept for the application's start-up, which makes the log's text engine available first;
// Qt's is always there.
inline bool LoadRichEditLibrary() { return true; }

// Inserts the picture at the cursor. Pictures with the same image data share one resource.
void InsertBitmapObject(QTextCursor& cursor, const QImage& image);

class CChatRichEdit : public QTextBrowser {
    Q_OBJECT

public:
    explicit CChatRichEdit(QWidget* parent = nullptr);

    void SetMaxFontSize(int twips) { options_.maxHeightTwips = twips; }
    // The folder of the face pictures "<n>.bmp", with its trailing '/'.
    void SetFaceFolder(const std::string& folder) { faceFolder_ = folder; }
    // Whether the effect letter 'l' makes links.
    void SetLinksEnabled(bool enabled) { options_.linksEnabled = enabled; }
    // While on, web addresses in appended text become links without a stored target.
    virtual void EnableAutoUrlDetect(bool enabled) { autoUrlDetect_ = enabled; }
    // The log's default font: "宋体", 12 px, normal weight; untagged pieces show in it.
    void SetDefaultFont();

    // Appends one line of chat mark-up and scrolls to the end of the log.
    void AppendLine(const std::string& markup);

    // The target stored for a link's text (exactly as it was appended, line ends included;
    // the later of two links with one text wins) and its add-identity flag; an empty target
    // and the flag untouched for a text without one.
    std::string GetLinkTarget(const std::string& linkText, bool* addIdentity) const;

signals:
    // A click on a link: its text (as GetLinkTarget takes it) and its start in the log.
    void LinkClicked(const std::string& text, int start);

private:
    struct LinkSpan {
        std::string text;
        int start = 0;
    };

    void AppendPiece(QTextCursor& end, const ChatPiece& piece);
    void InsertFace(QTextCursor& end, int number);
    // Inserts the text in the format; with autoUrls, web addresses in it become links of
    // their own.
    void InsertText(QTextCursor& end, std::string_view text, const QTextCharFormat& format, bool autoUrls);
    // The format of a link whose click reports this text and start.
    QTextCharFormat LinkFormat(QTextCharFormat format, std::string_view text, int start);
    QTextCharFormat FormatOf(const TextStyleRecord& style) const;
    void OnAnchorClicked(const QUrl& anchor);

    ChatMarkupOptions options_;
    std::string faceFolder_;
    bool autoUrlDetect_ = false;
    QTextCharFormat defaultFormat_;
    std::map<std::string, TextStyleRecord> linkMap_;  // by the link's text
    std::vector<LinkSpan> linkSpans_;                 // by the number in a link's anchor
    std::map<std::string, QImage> faces_;             // loaded face pictures by path
};
