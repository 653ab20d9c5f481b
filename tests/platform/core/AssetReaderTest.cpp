/*
 * Checks that game files read the same from a folder, from a zip archive and through SDL's package
 * access, and that each failure names the file and the place searched. Small archives and folders
 * are made per test, while two tests use the archive packed by the build. A reader gives either
 * bytes or an SDL stream; a failed call returns null and fills the error string. The tests also
 * follow the files further, into the engine's report of asset problems and into the sound and font
 * loaders.
 */
#include <SDL.h>
#include <SDL_rwops.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetReader.h"
#include "platform/core/Engine.h"
#include "platform/ui/FontLibrary.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kBuildArchive = fs::path(CARLINE_TEST_BINARY_DIR) / "carline-assets.zip";

// A failed read gives an empty string instead of a null dereference, so a comparison with the
// expected text fails in the normal way.
std::string Text(const AssetBytes& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A throwaway folder and small archives made from named contents.
class AssetReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test name keeps tests that run side by side out of each other's files.
        // Clearing it first removes what an aborted run left behind.
        dir = fs::path(CARLINE_TEST_BINARY_DIR) / "asset_reader_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteFile(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // Entries are stored uncompressed when `store` is set, so a test can find
    // and damage their bytes in the file.
    fs::path MakeZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
                     bool store = false) {
        const fs::path file = dir / name;
        int code = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(archive, nullptr) << code;
        for (const auto& [entry, content] : entries) {
            // The final 0 leaves the buffer's ownership with the caller. libzip reads it when the
            // archive is closed, so `entries` must stay alive until then.
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            // Once added, the source belongs to the archive and must not be freed here.
            const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE);
            EXPECT_GE(index, 0) << entry;
            if (store) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return file;
    }

    fs::path dir;
};

TEST_F(AssetReaderTest, FolderAndArchiveGiveTheSameFilesAndBytes) {
    // The build's archive against the folder it was packed from: every file,
    // the font and the manifest's list included.
    ASSERT_TRUE(fs::exists(kBuildArchive)) << "the build packs " << kBuildArchive;
    std::string error;
    const auto archive = AssetReader::OpenArchive(kBuildArchive, error);
    ASSERT_TRUE(archive) << error;
    const auto folder = AssetReader::OpenFolder(AssetReader::FindFolder());
    EXPECT_EQ(archive->Files(), folder->Files()) << "the manifest lists what the folder holds";
    // Names opened through SDL, as on a phone (the font is not in the folder).
    const auto package = AssetReader::OpenPackage(AssetReader::FindFolder().string());
    // Guards against two empty lists, which would compare equal and let the loop below pass
    // without checking a file.
    ASSERT_GT(archive->Files().size(), 500u);
    ASSERT_TRUE(archive->Manifest());
    EXPECT_TRUE(archive->Exists(AssetReader::kFontFile));
    for (const std::string& file : folder->Files()) {
        const AssetBytes a = archive->Read(file, error);
        ASSERT_TRUE(a) << error;
        // The build's manifest carries sizes, so the limit for each listed file is its exact
        // length.
        EXPECT_EQ(archive->Manifest()->LimitOf(file), a->size())
            << "the manifest gives " << file << " its size";
        const AssetBytes f = folder->Read(file, error);
        ASSERT_TRUE(f) << error;
        // Compared as a bool, so a mismatch prints the file's name and not all its bytes.
        EXPECT_TRUE(*a == *f) << file;
        if (file == AssetReader::kFontFile) continue;
        const AssetBytes p = package->Read(file, error);
        ASSERT_TRUE(p) << error;
        EXPECT_TRUE(*a == *p) << file;
    }
    // The prefix means the same with and without a closing slash.
    EXPECT_EQ(archive->FilesUnder("Map").size(), folder->FilesUnder("Map/").size());
    EXPECT_EQ(archive->FilesUnder("Map").front(), "Map/Map_1.json");
}

TEST_F(AssetReaderTest, MissingFilesAndBrokenArchivesAreReportedByName) {
    WriteFile(dir / "assets/Json/Item.json", "[]");
    const fs::path zip =
        MakeZip("assets.zip", {{"Json/Item.json", "[]"}, {AssetReader::kManifestFile, "Json/Item.json\n"}});
    std::string error;
    // All three ways of opening get the same checks, each paired with the path its messages must
    // mention.
    const std::pair<std::shared_ptr<AssetReader>, std::string> readers[] = {
        {AssetReader::OpenFolder(dir / "assets"), (dir / "assets").string()},
        {AssetReader::OpenPackage((dir / "assets").string()), (dir / "assets").string()},
        {AssetReader::OpenArchive(zip, error), zip.string()}};
    for (const auto& [reader, where] : readers) {
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(Text(reader->Read("Json/Item.json", error)), "[]");
        EXPECT_FALSE(reader->Exists("Json/Shop.json"));
        EXPECT_FALSE(reader->Exists("Json")) << "a folder is not a file";
        // Cleared so that the text checked next can only come from this read.
        error.clear();
        EXPECT_FALSE(reader->Read("Json/Shop.json", error));
        EXPECT_NE(error.find("Json/Shop.json"), std::string::npos) << error;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_NE(reader->Describe().find(where), std::string::npos);
    }

    // Archives the game cannot use: none, not a zip, no manifest.
    WriteFile(dir / "text.zip", "not a zip");
    // A valid zip, refused only because it has no manifest.
    const fs::path bare = MakeZip("bare.zip", {{"Json/Item.json", "[]"}});
    for (const fs::path& file : {dir / "none.zip", dir / "text.zip", bare}) {
        error.clear();
        EXPECT_FALSE(AssetReader::OpenArchive(file, error)) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }

    // The engine keeps running without files, and says why.
    EngineConfig config;
    config.assetsArchive = dir / "none.zip";
    // This folder does hold Json/Item.json, so the failed lookup below proves that the engine does
    // not fall back to it when the archive cannot be opened.
    config.assetsRoot = dir / "assets";
    Engine engine(config);
    EXPECT_NE(engine.AssetsProblem().find("none.zip"), std::string::npos);
    EXPECT_FALSE(engine.GetResources().Exists("Json/Item")) << "an archive replaces the folder";
}

TEST_F(AssetReaderTest, NamedFolderThatIsMissingOrEmptyIsAProblem) {
    fs::create_directories(dir / "empty");
    WriteFile(dir / "file", "x");
    const struct {
        fs::path root;
        const char* problem;  // empty: none
    } cases[] = {
        {dir / "missing", "does not exist"},
        {dir / "empty", "is empty"},
        {dir / "file", "is not a folder"},
        {AssetReader::FindFolder(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root.string());
        EngineConfig config;
        config.assetsRoot = c.root;
        Engine engine(config);
        // An empty text marks the healthy folder, for which the engine must report no problem at
        // all.
        if (*c.problem) {
            EXPECT_NE(engine.AssetsProblem().find(c.problem), std::string::npos) << engine.AssetsProblem();
            EXPECT_NE(engine.AssetsProblem().find(c.root.string()), std::string::npos);
        } else {
            EXPECT_EQ(engine.AssetsProblem(), "");
        }
    }
}

TEST_F(AssetReaderTest, NamesThatLeaveTheAssetsAreRefused) {
    // A real file next to the root: joining "../secret.txt" to the root without a check would find
    // it. The Map folder made next lets the system resolve "Map/../../secret.txt" too.
    WriteFile(dir / "secret.txt", "outside");
    WriteFile(dir / "assets/Map/Map_1.json", "{}");
    const auto reader = AssetReader::OpenFolder(dir / "assets");
    for (const char* name :
         {"../secret.txt", "Map/../../secret.txt", "..", "/etc/passwd", "Map\\Map_1.json", "", "./"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(reader->Exists(name));
        EXPECT_FALSE(reader->Read(name, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(AssetReader::Normalize("./Map//Map_1.json"), "Map/Map_1.json");
    EXPECT_TRUE(reader->Exists("./Map//Map_1.json"));
    // Comments, blank lines, the carriage return and the name leading outside are dropped; the
    // rest comes back sorted and without the duplicate.
    EXPECT_EQ(AssetReader::ParseManifest(
                  "# list\nMap/Map_1.json\r\n../secret.txt\n\nJson/A.json\nMap/Map_1.json\n"),
              (std::vector<std::string>{"Json/A.json", "Map/Map_1.json"}));
}

TEST_F(AssetReaderTest, DamagedArchiveEntryIsAnErrorNotData) {
    // The marker makes the entry easy to find in the zip file, which works because the entry is
    // stored uncompressed.
    const std::string content = "MARKER-" + std::string(200, 'x');
    const fs::path zip = MakeZip(
        "damaged.zip", {{"Json/A.json", content}, {AssetReader::kManifestFile, "Json/A.json\n"}}, true);
    std::string bytes;
    {
        std::ifstream in(zip, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = bytes.find("MARKER-");
    ASSERT_NE(at, std::string::npos);
    // Offset 10 lies behind the 7-character marker, among the x's. The length stays the same, so
    // only the checksum recorded in the zip can reveal the change.
    bytes[at + 10] = 'y';
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the archive is opened.
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;

    std::string error;
    const auto reader = AssetReader::OpenArchive(zip, error);
    // Opening still works, since the manifest entry is intact; the damage shows when the entry
    // itself is read.
    ASSERT_TRUE(reader) << error;
    EXPECT_FALSE(reader->Read("Json/A.json", error));
    EXPECT_NE(error.find("Json/A.json"), std::string::npos) << error;
}

TEST_F(AssetReaderTest, StreamsKeepTheirBytesAndSeekWithinThem) {
    const fs::path zip =
        MakeZip("s.zip", {{"Audio/a.bin", "0123456789"}, {AssetReader::kManifestFile, "Audio/a.bin\n"}});
    std::string error;
    auto reader = AssetReader::OpenArchive(zip, error);
    ASSERT_TRUE(reader) << error;
    SDL_RWops* rw = reader->OpenRW("Audio/a.bin", error);
    ASSERT_NE(rw, nullptr) << error;
    reader.reset();  // the stream outlives the reader, as a playing music does
    EXPECT_EQ(SDL_RWsize(rw), 10);
    char buffer[8] = {};
    // Four bytes before the end of ten is position 6, and the read of up to 8 bytes then gets the
    // remaining four.
    EXPECT_EQ(SDL_RWseek(rw, -4, RW_SEEK_END), 6);
    EXPECT_EQ(SDL_RWread(rw, buffer, 1, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(SDL_RWread(rw, buffer, 1, 1), 0u);
    EXPECT_EQ(SDL_RWseek(rw, 2, RW_SEEK_SET), 2);
    // The result counts items, not bytes: two items of 3 bytes from position 2 are the six
    // characters checked below.
    EXPECT_EQ(SDL_RWread(rw, buffer, 3, 2), 2u) << "whole items only";
    EXPECT_EQ(std::string(buffer, 6), "234567");
    // From position 8 this would land before the start, so the seek fails with a negative result.
    EXPECT_LT(SDL_RWseek(rw, -20, RW_SEEK_CUR), 0);
    // The stream is read-only, so no item is written.
    EXPECT_EQ(SDL_RWwrite(rw, "z", 1, 1), 0u);
    // The stream belongs to the caller and is closed here, long after its reader was released.
    SDL_RWclose(rw);
}

TEST_F(AssetReaderTest, SoundsAndTheFontLoadFromTheArchive) {
    ASSERT_TRUE(fs::exists(kBuildArchive));
    std::string error;
    const auto archive = AssetReader::OpenArchive(kBuildArchive, error);
    ASSERT_TRUE(archive) << error;
    Log log;
    log.SetStderrEnabled(false);
    std::vector<std::string> warnings;
    log.SetSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });

    FontLibrary fonts(log, archive->Read(AssetReader::kFontFile, error));
    EXPECT_TRUE(fonts.HasFont());
    EXPECT_TRUE(fonts.Render(fonts.Layout("Go 12", 32.f, false, 0.f), 32.f, false, 1, 0.f));

    // Clips are decoded from the bytes; music streams from them.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        AudioSystem audio(archive, log);
        ASSERT_TRUE(audio.Init(false)) << (warnings.empty() ? "" : warnings[0]);
        EXPECT_NE(audio.PlaySound("Audio/Cars_button"), kNoSound);
        EXPECT_TRUE(audio.PlayMusic("Audio/Bgm_main"));
        EXPECT_GT(audio.ClipLength("Audio/Vel_Victory").value_or(0.0), 0.0);
        audio.Update(0.05f);
        EXPECT_TRUE(audio.IsMusicPlaying());
    }
    // The block above has already destroyed the audio system, so the driver choice is reset with
    // no device open.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
