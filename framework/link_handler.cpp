/*
 * Sorts a navigation's address by scheme and acts on the program's own links. Handle claims old
 * and new scheme links without opening them, and Open does that work in a later call; the kvnapp
 * links are dealt with inside Handle.
 */
#include "framework/link_handler.h"

#include "platform/core/ascii_case.h"
#include "framework/game_app.h"
#include "framework/hall_records.h"
#include "framework/signed_hosts.h"

namespace {

constexpr std::string_view kOldScheme = "kvnold:";
constexpr std::string_view kNewScheme = "kvnnew:";
constexpr std::string_view kAppScheme = "kvnapp:";

bool EqualsNoCase(std::string_view text, std::string_view lower) {
    // Equal length turns the prefix test into a comparison of the whole text.
    return text.size() == lower.size() && StartsWithNoCase(text, lower);
}

}  // namespace

CLinkHandler::CLinkHandler(std::string url, LinkOwner& owner) : url_(std::move(url)), owner_(owner) {}

bool CLinkHandler::IsOldScheme() const { return StartsWithNoCase(url_, kOldScheme); }
bool CLinkHandler::IsNewScheme() const { return StartsWithNoCase(url_, kNewScheme); }
bool CLinkHandler::IsAppScheme() const { return StartsWithNoCase(url_, kAppScheme); }
bool CLinkHandler::IsHttp() const { return StartsWithNoCase(url_, "http:"); }
bool CLinkHandler::IsBlank() const { return EqualsNoCase(url_, "about:blank"); }

// kvnapp://<path>/
bool CLinkHandler::IsAppLink(const char* path) const {
    return EqualsNoCase(url_, std::string(kAppScheme) + "//" + path + "/");
}

bool CLinkHandler::IsChangeClothing() const { return IsAppLink("changeclothing"); }
bool CLinkHandler::IsBecomeMember() const { return IsAppLink("becomemember"); }
bool CLinkHandler::IsMemberClose() const { return IsAppLink("memberclose"); }

int CLinkHandler::Handle() {
    if (OpensLater()) return 1;
    if (!IsAppScheme()) return 0;
    CGameApp* app = GetGameApp();
    const auto me = static_cast<uint32_t>(app ? app->GetUserId() : 0);
    if (IsChangeClothing()) {
        if (app) app->PostToHallFrame(WM_HALL_CHANGECLOTHING, me, 0);
        return 1;
    }
    if (IsBecomeMember()) {
        if (app) app->PostToHallFrame(WM_HALL_BECOMEMEMBER, me, 0);
        return 1;
    }
    // A kvnapp address with any other path gives 0, as a foreign address does.
    return IsMemberClose() ? 1 : 0;
}

int CLinkHandler::Open() {
    const std::string url = ToHttpUrl();
    CGameApp* app = GetGameApp();
    if (!app) return 1;
    // The host is judged on the http form, the address that is really opened; a standalone run
    // sends no identity.
    const int withIdentity = !app->IsStandalone() && MayCarrySign(*app, url) ? 1 : 0;
    if (IsNewScheme())
        app->OpenUrl(url, withIdentity);
    else if (IsOldScheme())
        owner_.NavigateInPlace(app->AppendSignToUrl(url, withIdentity));
    return 1;
}

std::string CLinkHandler::ToHttpUrl() const {
    const size_t colon = url_.find(':');
    return colon == std::string::npos ? "http" : "http" + url_.substr(colon);
}
