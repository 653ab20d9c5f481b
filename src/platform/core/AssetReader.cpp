/*
 * Serves packaged files by name from whichever AssetSource the reader was opened on. A request is
 * first put into canonical form by Normalize(), then read from the source under the limit
 * LimitOf() gives, and comes back as shared bytes. For SDL those bytes are wrapped in a stream
 * whose callbacks find them through the stream's private data pointer. The manifest, loaded in the
 * constructor, supplies both the limits and the file list; without it the reader falls back on a
 * general limit and on the source's own listing.
 */
#include "platform/core/AssetReader.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstring>

#include "platform/core/FolderAssetSource.h"
#include "platform/core/PackageAssetSource.h"
#include "platform/core/ZipAssetSource.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Empty when the link cannot be read, which the callers take as no folder to search.
fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The font a desktop build ships next to the binary, else the system's copy.
fs::path DesktopFont() {
    std::error_code ec;
    if (const fs::path dir = ExecutableFolder(); !dir.empty())
        if (const fs::path local = dir / "fonts" / "GameFont.ttf"; fs::is_regular_file(local, ec))
            return local;
    return kSystemFont;
}

// An SDL stream over shared bytes; closing it lets the bytes go.
struct HeldBytes {
    AssetBytes bytes;
    Sint64 position = 0;
};

HeldBytes& Held(SDL_RWops* rw) {
    return *static_cast<HeldBytes*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL StreamSize(SDL_RWops* rw) {
    return Sint64(Held(rw).bytes->size());
}

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    HeldBytes& h = Held(rw);
    const Sint64 size = Sint64(h.bytes->size());
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = h.position;
    else if (whence == RW_SEEK_END)
        base = size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin");
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    // A seek past the end stops at the end. Keeping the position between 0 and the size matters to
    // StreamRead, whose unsigned subtraction would otherwise wrap.
    h.position = std::min(to, size);
    return h.position;
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
    HeldBytes& h = Held(rw);
    if (size == 0) return 0;
    const size_t left = h.bytes->size() - size_t(h.position);
    // Only whole items are handed out: with 10 bytes left, a request for 5 items of 4 bytes gives
    // 2, moves on by 8 and leaves the last 2 bytes unread.
    const size_t whole = std::min(count, left / size);
    std::memcpy(ptr, h.bytes->data() + h.position, whole * size);
    h.position += Sint64(whole * size);
    return whole;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("packaged files are read-only");
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* rw) {
    delete static_cast<HeldBytes*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// A missing manifest leaves mManifestProblem empty, while one that fails to read or has a problem
// fills it. In each of these cases mManifest stays unset and the reader can still be used.
AssetReader::AssetReader(std::unique_ptr<AssetSource> source) : mSource(std::move(source)) {
    // Read first: every later read is held to the sizes it gives.
    if (!mSource->Has(kManifestFile)) return;
    std::vector<uint8_t> text;
    if (!mSource->Read(kManifestFile, text, mManifestProblem, AssetManifest::kManifestLimit)) return;
    AssetManifest manifest =
        AssetManifest::Parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (manifest.Problem().empty()) {
        mManifest = std::move(manifest);
        return;
    }
    mManifestProblem = kManifestFile;
    mManifestProblem += ": " + manifest.Problem();
}

std::shared_ptr<AssetReader> AssetReader::OpenFolder(const fs::path& root) {
    auto folder = std::make_unique<FolderAssetSource>(root);
    folder->Place(kFontFile, DesktopFont());
    return std::make_shared<AssetReader>(std::move(folder));
}

std::shared_ptr<AssetReader> AssetReader::OpenPackage(const std::string& base) {
    return std::make_shared<AssetReader>(std::make_unique<PackageAssetSource>(base));
}

std::shared_ptr<AssetReader> AssetReader::OpenArchive(const fs::path& file, std::string& error) {
    auto archive = ZipAssetSource::Open(file, error);
    if (!archive) return nullptr;
    // The constructor passes over a missing manifest without a message, so it is checked here,
    // before the archive is moved into the reader.
    if (!archive->Has(kManifestFile)) {
        error = "the assets archive " + file.string() + " has no " + kManifestFile;
        return nullptr;
    }
    auto reader = std::make_shared<AssetReader>(std::move(archive));
    if (!reader->ManifestProblem().empty()) {
        error = "cannot use the assets archive " + file.string() + ": " + reader->ManifestProblem();
        return nullptr;
    }
    return reader;
}

std::string AssetReader::FolderProblem(const fs::path& root) {
    std::error_code ec;
    if (!fs::exists(root, ec)) return "the assets folder " + root.string() + " does not exist";
    if (!fs::is_directory(root, ec)) return root.string() + " is not a folder";
    // After an error the iterator equals the end iterator, just as for an empty folder; `ec` tells
    // the two apart.
    if (fs::directory_iterator(root, ec) == fs::directory_iterator())
        return ec ? "cannot list the assets folder " + root.string() + ": " + ec.message()
                  : "the assets folder " + root.string() + " is empty";
    return {};
}

fs::path AssetReader::FindFolder() {
    std::error_code ec;
    // Climbs from the binary's folder: /work/build/bin tries its own "assets", then
    // /work/build/assets, then /work/assets, and stops short of the root. Asking for "Prefabs" as
    // well keeps an unrelated folder called "assets" from matching.
    for (fs::path dir = ExecutableFolder(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "assets", ec) && fs::exists(dir / "assets" / "Prefabs", ec))
            return dir / "assets";
#ifdef CARLINE_SOURCE_ASSETS
    return fs::path(CARLINE_SOURCE_ASSETS);
#else
    return fs::current_path(ec) / "assets";
#endif
}

// Rebuilds the name part by part, so "Map//./Map_1.json" becomes "Map/Map_1.json" and matches the
// manifest, whose names go through here too. A ".." part is refused wherever it stands, even in
// "Map/../Fonts", which would stay inside.
std::optional<std::string> AssetReader::Normalize(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos ||
        file.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string out;
    size_t start = 0;
    while (start <= file.size()) {
        size_t end = file.find('/', start);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view part = file.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!out.empty()) out += '/';
        out += part;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

bool AssetReader::Exists(std::string_view file) const {
    const auto name = Normalize(file);
    return name && mSource->Has(*name);
}

std::optional<std::string> AssetReader::ReadText(std::string_view file) const {
    std::string error;
    if (const AssetBytes bytes = Read(file, error)) return std::string(bytes->begin(), bytes->end());
    return std::nullopt;
}

AssetBytes AssetReader::Read(std::string_view file, std::string& error) const {
    const auto name = Normalize(file);
    if (!name) {
        error = "\"" + std::string(file) + "\" is not a packaged file name";
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::string why;
    if (!mSource->Read(*name, *bytes, why, LimitOf(*name))) {
        error = *name + ": " + why;
        return nullptr;
    }
    // An empty file comes back as a pointer to an empty vector, so null means failure and nothing
    // else.
    return bytes;
}

SDL_RWops* AssetReader::OpenRW(std::string_view file, std::string& error) const {
    AssetBytes bytes = Read(file, error);
    return bytes ? RWFromBytes(std::move(bytes)) : nullptr;
}

// The caller owns the stream and must close it: StreamClose frees both the HeldBytes and the
// SDL_RWops.
SDL_RWops* AssetReader::RWFromBytes(AssetBytes bytes) {
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new HeldBytes{std::move(bytes), 0};
    return rw;
}

std::vector<std::string> AssetReader::ParseManifest(std::string_view text) {
    return AssetManifest::Parse(text).Files();
}

uint64_t AssetReader::LimitOf(const std::string& file) const {
    // The manifest keeps its own smaller limit, 4 MiB against 16 MiB, when it is read again by
    // name.
    if (file == kManifestFile) return AssetManifest::kManifestLimit;
    return mManifest ? mManifest->LimitOf(file) : AssetManifest::kFileLimit;
}

const std::vector<std::string>& AssetReader::Files() const {
    if (mManifest) return mManifest->Files();
    // Walked once and kept, so files added to the folder later do not show. A source that cannot
    // list itself gives an empty list.
    if (!mFiles) mFiles = mSource->Walk().value_or(std::vector<std::string>{});
    return *mFiles;
}

std::vector<std::string> AssetReader::FilesUnder(std::string_view folder) const {
    std::string prefix = Normalize(folder).value_or("");
    // The slash keeps "Map" from matching "MapTools/a.json". An empty prefix, as from "" or ".",
    // matches every file.
    if (!prefix.empty()) prefix += '/';
    std::vector<std::string> out;
    for (const std::string& file : Files())
        if (file.compare(0, prefix.size(), prefix) == 0) out.push_back(file);
    return out;
}

}  // namespace platform
