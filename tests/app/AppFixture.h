#pragma once

#include "app/Application.h"
#include "platform/fake/FakePlatform.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace zorvel::test {

// The application over the fake platform, in its own folder, reading a site of two sections
// whose front page is http://site/news/ and whose articles are the links of its headlines.
class AppFixture : public testing::Test {
protected:
    static constexpr const char* kFront = "http://site/news/";
    static constexpr const char* kLinkA = "http://site/a/1.html";
    static constexpr const char* kLinkB = "http://site/b/2.html";

    AppFixture() {
        folder.Write("Zorvel.ini", Script());
        SetFront("Premier", "Second");
        archiveHttp.answers[kLinkA] = {"<p>A</p>"};
        archiveHttp.answers[kLinkB] = {"<p>B</p>"};
    }

    static std::string Section(const std::string& id) {
        return "SEARCHTYPE=0\r\nCAPTION=" + id + "\r\nSEARCHITEM=<h2 class=\"" + id +
               "\">\r\nSEARCHITEMEND=</h2>\r\nSEARCHTYPE=1\r\nSEARCHITEM=<h2 class=\"" + id +
               "\">\r\nSEARCHITEM=href='/\r\nSEARCHITEMEND='\r\n";
    }
    static std::string Script(const std::string& pageSettings = "") {
        return "SEARCHTYPE=2\r\nSEARCHURL=site/news/\r\n" + pageSettings + Section("a") + Section("b");
    }
    void SetFront(const std::string& first, const std::string& second) {
        pageHttp.answers[kFront] = {"<h2 class=\"a\">" + first +
                                    "</h2><a href='/a/1.html'>\r\n<h2 class=\"b\">" + second +
                                    "</h2><a href='/b/2.html'>"};
    }

    Application& Start() {
        application.emplace(platform, folder.Path(), HttpClients{pageHttp, archiveHttp, suggestionHttp});
        EXPECT_TRUE(application->Start());
        return *application;
    }
    // The band's menu is made first, the tray's after it.
    FakePopupMenu& BandMenu() { return *platform.PopupMenus().at(0); }
    FakePopupMenu& TrayMenu() { return *platform.PopupMenus().at(1); }
    std::vector<TrayIconData> TrayShown() const { return platform.tray.Shown(); }

    TempFolder folder;
    FakePlatform platform;
    ScriptedHttp pageHttp;       // pages
    ScriptedHttp archiveHttp;    // saved copies
    ScriptedHttp suggestionHttp; // the page of "Ajouter une page…"
    std::optional<Application> application;
};

inline TrayIconData Lamp(TrayState picture) {
    return {"Zorvel", picture};
}

} // namespace zorvel::test
