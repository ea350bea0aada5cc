// quorvel-databuilder: draws every picture of the game and writes the game directory's data.
//
//   quorvel-databuilder GAME_DIR SOURCE_DIR
//       writes GAME_DIR/Data/data.oil, GAME_DIR/fonts.conf, GAME_DIR/moregames.url,
//       GAME_DIR/XCompose (the compose sequences a name can use, from the system's table) and
//       GAME_DIR/wdata/ (the example exit promotion), from the files in SOURCE_DIR
//       (this folder) and the drawings compiled in.
//   quorvel-databuilder --pictures DIR SOURCE_DIR
//       writes each picture of the library as DIR/<name>.png, for looking at them.
//   quorvel-databuilder --icons DIR SOURCE_DIR NAME
//       writes the desktop icon NAME at every size into DIR/hicolor/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue.h"
#include "fonts.h"
#include "icons.h"
#include "platform/compose_table.h"
#include "promo.h"

namespace fs = std::filesystem;
using namespace databuilder;

namespace {

bool Fail(const std::string& message) {
    std::fprintf(stderr, "quorvel-databuilder: %s\n", message.c_str());
    return false;
}

// Written beside the target and renamed over it, so a failed build never leaves half a file.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot write " + temporary.string());
    }
    fs::rename(temporary, path, ec);
    if (ec) return Fail("cannot write " + path.string() + ": " + ec.message());
    return true;
}

bool ReadFile(const fs::path& from, std::string& bytes) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return Fail("cannot read " + from.string());
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool CopyFile(const fs::path& from, const fs::path& to) {
    std::string bytes;
    return ReadFile(from, bytes) && WriteFile(to, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool WriteComposeTable(const fs::path& to) {
    const fs::path from{platform::SystemComposeTable};
    std::string table;
    if (!ReadFile(from, table))
        return Fail("the system's compose table comes with Debian's libx11-data");
    const std::string kept = platform::NameComposeTable(table);
    if (kept.empty()) return Fail(from.string() + " holds no sequence a name can use");
    return WriteFile(to, std::vector<uint8_t>(kept.begin(), kept.end()));
}

bool WritePictures(const fs::path& dir, const std::vector<Art>& arts) {
    for (const Art& art : arts) {
        if (!WriteFile(dir / (art.Name + ".png"), platform::EncodePng(Render(art)))) return false;
    }
    return true;
}

bool WriteGame(const fs::path& game, const fs::path& sources, const std::vector<Art>& arts) {
    std::vector<engine::OilImage> images;
    images.reserve(arts.size());
    for (const Art& art : arts) images.push_back(Encode(art, Render(art)));
    return WriteFile(game / "Data" / "data.oil", engine::WriteImageLibrary(images)) &&
           CopyFile(sources / "fonts.conf", game / "fonts.conf") &&
           CopyFile(sources / "moregames.url", game / "moregames.url") &&
           WriteComposeTable(game / platform::ComposeTableFile) &&
           WritePromotion(game, sources / "wdata", WriteFile);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool pictures = !args.empty() && args[0] == "--pictures";
    const bool icons = !args.empty() && args[0] == "--icons";
    if (args.size() != (icons ? 4u : pictures ? 3u : 2u)) {
        std::fprintf(stderr,
                     "usage: quorvel-databuilder GAME_DIR SOURCE_DIR\n"
                     "       quorvel-databuilder --pictures DIR SOURCE_DIR\n"
                     "       quorvel-databuilder --icons DIR SOURCE_DIR NAME\n");
        return 2;
    }
    const bool named = pictures || icons;
    const fs::path out = args[named ? 1 : 0];
    const fs::path sources = fs::absolute(args[named ? 2 : 1]);
    if (const std::string error = UseGameFonts((sources / "fonts.conf").string()); !error.empty()) {
        Fail(error);
        return 1;
    }
    if (icons) return WriteIcons(out, args[3].c_str(), WriteFile) ? 0 : 1;
    const std::vector<Art> arts = Catalogue();
    const bool ok = pictures ? WritePictures(out, arts) : WriteGame(out, sources, arts);
    return ok ? 0 : 1;
}
