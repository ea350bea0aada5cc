// The browser's game served at /play/ and the tapes of verified scores at /cgi/tape.
#include "web_site.h"

#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/temp_dir.h"
#include "live_service.h"

namespace {

using scores::SiteFile;

std::string Header(const scores::Reply& reply, const std::string& name) {
    for (const auto& [key, value] : reply.Headers)
        if (key == name) return value;
    return "";
}

TEST(WebSite, ServesTheBuildsFilesWithTheirTypesPrecompressedAndCachedByHash) {
    TempDir site;
    WriteFile(site / "index.html", "<!doctype html>");
    WriteFile(site / "quorvel.0123456789abcdef.wasm", std::string("\0asm", 4));
    WriteFile(site / "quorvel.0123456789abcdef.wasm.gz", "gzipped");
    WriteFile(site / "page.fedcba9876543210.js", "js");
    std::string error;
    ASSERT_TRUE(scores::CheckSiteFolder(site.Path.string(), error)) << error;

    const scores::Reply index = SiteFile(site.Path.string(), "", true);
    EXPECT_EQ(index.Status, 200);
    EXPECT_EQ(index.Body, "<!doctype html>");
    EXPECT_EQ(index.ContentType, "text/html; charset=utf-8");
    EXPECT_EQ(Header(index, "Cache-Control"), "no-cache") << "the page names the others";
    EXPECT_NE(Header(index, "Content-Security-Policy").find("'wasm-unsafe-eval'"),
              std::string::npos);
    EXPECT_EQ(Header(index, "Cross-Origin-Embedder-Policy"), "require-corp");

    const scores::Reply wasm = SiteFile(site.Path.string(), "quorvel.0123456789abcdef.wasm", true);
    EXPECT_EQ(wasm.ContentType, "application/wasm");
    EXPECT_EQ(wasm.Body, "gzipped");
    EXPECT_EQ(Header(wasm, "Content-Encoding"), "gzip");
    EXPECT_NE(Header(wasm, "Cache-Control").find("immutable"), std::string::npos);
    const scores::Reply plain =
        SiteFile(site.Path.string(), "quorvel.0123456789abcdef.wasm", false);
    EXPECT_EQ(plain.Body, std::string("\0asm", 4)) << "a browser that takes no gzip";
    EXPECT_EQ(Header(plain, "Content-Encoding"), "");
    EXPECT_EQ(SiteFile(site.Path.string(), "page.fedcba9876543210.js", true).ContentType,
              "text/javascript; charset=utf-8");
}

TEST(WebSite, ServesNothingButPlainFilesOfTheFolderItself) {
    TempDir root;
    const std::string site = root / "site";
    ASSERT_EQ(mkdir(site.c_str(), 0700), 0);
    WriteFile(site + "/index.html", "page");
    WriteFile(root / "secret.html", "secret");
    WriteFile(site + "/.hidden.html", "hidden");
    ASSERT_EQ(symlink((root / "secret.html").c_str(), (site + "/link.html").c_str()), 0);
    ASSERT_EQ(mkfifo((site + "/fifo.html").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((site + "/sub").c_str(), 0700), 0);
    WriteFile(site + "/sub/inner.html", "inner");
    WriteFile(site + "/notes.txt", "no type of the site");
    for (const char* path :
         {"../secret.html", "..%2fsecret.html", "sub/inner.html", ".hidden.html", "link.html",
          "fifo.html", "missing.html", "notes.txt", "sub", "/index.html"})
        EXPECT_EQ(SiteFile(site, path, true).Status, 404) << path;
    std::string error;
    EXPECT_FALSE(scores::CheckSiteFolder(root / "nowhere", error));
    EXPECT_NE(error.find("build-web.sh"), std::string::npos);
}

TEST(WebSite, LiveServiceServesThePageAndOnlyVerifiedTapes) {
    TempDir site;
    WriteFile(site / "index.html", "<!doctype html>");
    scores::ServiceSettings settings;
    settings.WebDir = site.Path.string();
    LiveService service("", settings);
    httplib::Client client("127.0.0.1", service.Port());

    const auto page = client.Get("/play/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(client.Get("/play")->get_header_value("Location"), "/play/");
    EXPECT_EQ(client.Get("/play/../cgi/version.pl")->status, 404);

    // A verified score's tape, and nothing for the others.
    scores::ScoreStore& store = *service.Store;
    const std::string token = "0123456789abcdef";
    ASSERT_EQ(store.IssueToken(token, "127.0.0.1", service.Now, 0, 0),
              scores::IssueOutcome::Issued);
    int64_t id = 0;
    ASSERT_EQ(store.AddScore({"Ann", 500, ""}, token, 0, service.Now, id),
              scores::AddOutcome::Stored);
    EXPECT_EQ(client.Get("/cgi/tape?id=first")->status, 400);
    const std::string path = "/cgi/tape?id=" + std::to_string(id);
    EXPECT_EQ(client.Get(path.c_str())->status, 404) << "no tape";
    ASSERT_EQ(store.Enqueue(id, "the tape", service.Now, "127.0.0.1", 0),
              scores::EnqueueOutcome::Queued);
    EXPECT_EQ(client.Get(path.c_str())->status, 404) << "not verified yet";
    const std::optional<scores::Job> job = store.TakeJob("w", service.Now, 60);
    ASSERT_TRUE(job);
    ASSERT_TRUE(store.FinishJob(job->Id, "w", scores::JobState::Verified));
    const auto watched = client.Get(path.c_str());
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->status, 200);
    EXPECT_EQ(watched->body, "the tape");
    // The score page links to the game and to watching the verified score.
    const auto scores = client.Get("/cgi/version.pl?prg=Quorvel&show&type=0");
    ASSERT_TRUE(scores);
    EXPECT_NE(scores->body.find("href=\"/play/?watch=" + std::to_string(id) + "\""),
              std::string::npos);
}

}  // namespace
