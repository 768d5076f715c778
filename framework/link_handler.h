#pragma once
// The platform's own links inside the advert pages, offered every navigation before the
// browser's host check: "kvnnew:" opens the page in the user's browser and "kvnold:" in
// place, both as http with my sign when the host may carry it; "kvnapp:" asks the hall to
// open its clothing or membership page. Schemes are compared without regard to case.
#include <string>

class CGameApp;

// What a handler needs of the browser control that got the navigation.
class LinkOwner {
public:
    virtual ~LinkOwner() = default;
    // Loads the address in the control itself (through its host check).
    virtual void NavigateInPlace(const std::string& url) = 0;
};

class CLinkHandler {
public:
    // A copy of the navigation's target; the application is the running one.
    CLinkHandler(std::string url, LinkOwner& owner);
    virtual ~CLinkHandler() = default;
    CLinkHandler(const CLinkHandler&) = delete;
    CLinkHandler& operator=(const CLinkHandler&) = delete;

    virtual bool IsOldScheme() const;
    virtual bool IsNewScheme() const;
    virtual bool IsBlank() const;
    virtual bool IsHttp() const;
    virtual bool IsAppScheme() const;
    bool IsChangeClothing() const;
    bool IsBecomeMember() const;
    bool IsMemberClose() const;

    // 1 when the link is the program's: old and new scheme links are then left for Open
    // (OpensLater: the control posts the handler to itself in WM_LINK_OPEN), the clothing
    // and membership links are posted to the hall at once, the memberclose link does
    // nothing. 0 for every other address, the browser's to check.
    virtual int Handle();
    bool OpensLater() const { return IsOldScheme() || IsNewScheme(); }
    // Opens an old or new scheme link; 1.
    virtual int Open();
    // "http" and the address from its first ':' on ("http" alone without one).
    virtual std::string ToHttpUrl() const;

    const std::string& Url() const { return url_; }

private:
    bool IsAppLink(const char* path) const;

    std::string url_;
    LinkOwner& owner_;
};
