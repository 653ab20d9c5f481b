#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AssetManifest.h"
#include "platform/core/AssetSource.h"

struct SDL_RWops;

namespace platform {

using AssetBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The only way the game reads its packaged files (maps, tables, layouts,
// models, pictures, sounds, the font): by a relative name such as
// "Map/Map_1.json", from the assets folder or from an archive of it. On a
// phone the files sit inside the application package, where nothing can be
// opened by path and no folder can be listed, so everything goes through
// here, as bytes or as SDL_RWops, and the list of files comes from the
// manifest the build writes into the package. No read produces more than
// the manifest gives the file (AssetManifest's limits without one).
class AssetReader {
  public:
    static constexpr const char* kManifestFile = "AssetManifest.txt";
    static constexpr const char* kFontFile = "Fonts/GameFont.ttf";

    explicit AssetReader(std::unique_ptr<AssetSource> source);

    // A loose folder. When it holds no game font, the font that ships next
    // to the binary (or the system's) stands in as kFontFile.
    static std::shared_ptr<AssetReader> OpenFolder(const std::filesystem::path& root);
    // The files SDL opens by name (on Android: inside the application
    // package), below `base`.
    static std::shared_ptr<AssetReader> OpenPackage(const std::string& base);
    // A zip archive of the assets; null with the reason in `error` (also
    // when its manifest is missing, unreadable or over the limits).
    static std::shared_ptr<AssetReader> OpenArchive(const std::filesystem::path& file, std::string& error);
    // Why a named assets folder cannot be played from (missing, not a
    // folder, empty), or empty. Missing files are the content check's to find.
    static std::string FolderProblem(const std::filesystem::path& root);
    // The assets folder of a desktop build: the nearest "assets" above the
    // binary, else the source tree's.
    static std::filesystem::path FindFolder();

    // The canonical name of a packaged file, or nothing when the name is
    // empty, absolute, or climbs out of the assets with "..".
    static std::optional<std::string> Normalize(std::string_view file);

    std::string Describe() const { return mSource->Describe(); }
    bool Exists(std::string_view file) const;
    // The file's bytes, or null with a message naming the file in `error`.
    AssetBytes Read(std::string_view file, std::string& error) const;
    // The file as text, or nothing when it cannot be read.
    std::optional<std::string> ReadText(std::string_view file) const;
    // A read-only stream over the file for SDL's loaders (SDL_mixer,
    // SDL_ttf); it keeps the bytes alive until it is closed.
    SDL_RWops* OpenRW(std::string_view file, std::string& error) const;
    static SDL_RWops* RWFromBytes(AssetBytes bytes);

    // Every packaged file, sorted: the manifest when the source has one,
    // else what a loose folder holds.
    const std::vector<std::string>& Files() const;
    // The files below `folder` ("Map" gives "Map/Map_1.json", ...).
    std::vector<std::string> FilesUnder(std::string_view folder) const;

    // Parses manifest text: one file name a line, '#' starts a comment.
    static std::vector<std::string> ParseManifest(std::string_view text);
    // The source's manifest, when it has a readable one.
    const AssetManifest* Manifest() const { return mManifest ? &*mManifest : nullptr; }
    // Why the source's manifest cannot be used, or empty.
    const std::string& ManifestProblem() const { return mManifestProblem; }

  private:
    uint64_t LimitOf(const std::string& file) const;

    std::unique_ptr<AssetSource> mSource;
    std::optional<AssetManifest> mManifest;
    std::string mManifestProblem;
    mutable std::optional<std::vector<std::string>> mFiles;
};

}  // namespace platform
