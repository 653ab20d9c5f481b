/*
 * Reads assets through SDL's file layer, by putting a fixed prefix before each name. Every open
 * handle is closed on each path out, and a read succeeds only when the whole reported size has
 * arrived.
 */
#include "platform/core/PackageAssetSource.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

namespace platform {

PackageAssetSource::PackageAssetSource(std::string base) : mBase(std::move(base)) {
    // With base "data", file "a.png" becomes "data/a.png"; an empty base stays empty, so names
    // reach SDL unprefixed.
    if (!mBase.empty() && mBase.back() != '/') mBase += '/';
}

std::string PackageAssetSource::Describe() const {
    return mBase.empty() ? "the application package" : "the packaged files under " + mBase;
}

std::string PackageAssetSource::PathOf(const std::string& file) const {
    return mBase + file;
}

bool PackageAssetSource::Has(const std::string& file) const {
    SDL_RWops* rw = SDL_RWFromFile(PathOf(file).c_str(), "rb");
    if (!rw) return false;
    // A folder opens on some systems, but nothing can be read from it.
    const Sint64 size = SDL_RWsize(rw);
    uint8_t first = 0;
    // An empty file counts as present without a read; a negative size, SDL's sign of failure, does
    // not.
    const bool fileLike = size == 0 || (size > 0 && SDL_RWread(rw, &first, 1, 1) == 1);
    SDL_RWclose(rw);
    return fileLike;
}

bool PackageAssetSource::Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
                              uint64_t limit) const {
    const std::string path = PathOf(file);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = "cannot open " + path + ": " + SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && uint64_t(size) > limit) {
        error = path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                " it may hold";
        SDL_RWclose(rw);
        return false;
    }
    bool ok = size >= 0;
    if (ok) {
        out.resize(size_t(size));
        size_t done = 0;
        while (done < out.size()) {
            // SDL may deliver fewer bytes than asked, so reading resumes at `done`; zero means end
            // or error and leaves the loop.
            const size_t got = SDL_RWread(rw, out.data() + done, 1, out.size() - done);
            if (got == 0) break;
            done += got;
        }
        ok = done == out.size();
    }
    // The SDL error is copied before closing, since the close could overwrite it.
    if (!ok) error = "cannot read " + path + ": " + SDL_GetError();
    SDL_RWclose(rw);
    return ok;
}

}  // namespace platform
