#include "core/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/window_text.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

// A new file beside `ziel` under a name no file has yet, opened exclusively ("x"), so
// that two writers (two processes, or a shard and its rerun) never share a temporary.
std::FILE* NeueDateiImOrdner(const fs::path& ziel, const char* endung, fs::path& pfad) {
    static std::atomic<uint64_t> zaehler{
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    const fs::path ordner = ziel.parent_path();
    for (int versuch = 0; versuch < 16; ++versuch) {
        std::mt19937_64 gen(zaehler++ ^ (uint64_t(::getpid()) << 32));
        char name[64];
        std::snprintf(name, sizeof name, ".orvane-%016llx%s",
                      static_cast<unsigned long long>(gen()), endung);
        pfad = ordner / name;
        if (std::FILE* f = std::fopen(pfad.c_str(), "wbx")) return f;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool SchliesseNachSchreiben(std::FILE* f, std::span<const std::span<const uint8_t>> teile) {
    bool ok = true;
    for (const std::span<const uint8_t>& t : teile)
        ok = ok && (t.empty() || std::fwrite(t.data(), 1, t.size(), f) == t.size());
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// The target's permission bits, owner and group for the new file. The owner is kept only
// where the process may give files away (root saving a user's file); the group where it
// belongs to it; otherwise the new file is the process's own.
void RechteUebernehmen(std::FILE* f, const struct stat& ziel) {
    const int fd = ::fileno(f);
    if (::fchown(fd, ziel.st_uid, ziel.st_gid) != 0) (void)::fchown(fd, uid_t(-1), ziel.st_gid);
    (void)::fchmod(fd, ziel.st_mode & 07777);
}

// Flushes the folder's entries, so that the rename itself reaches the disk. File systems
// that cannot flush a folder say so with EINVAL; there is nothing more to do on them.
int OrdnerSichern(const fs::path& ziel) {
    const fs::path ordner = ziel.parent_path().empty() ? fs::path(".") : ziel.parent_path();
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int fehler = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return fehler;
}

} // namespace

SchreibErgebnis SchreibeAtomar(const std::string& pfad, std::span<const uint8_t> daten) {
    const std::span<const uint8_t> teile[1] = {daten};
    return SchreibeAtomar(pfad, std::span<const std::span<const uint8_t>>(teile));
}

SchreibErgebnis SchreibeAtomar(const std::string& pfad,
                               std::span<const std::span<const uint8_t>> teile) {
    const fs::path ziel(pfad);
    fs::path tmp;
    std::FILE* f = NeueDateiImOrdner(ziel, ".tmp", tmp);
    if (f == nullptr) return {SchreibSchritt::Anlegen, errno};
    struct stat alt {};
    if (::stat(ziel.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) RechteUebernehmen(f, alt);
    errno = 0;
    if (!SchliesseNachSchreiben(f, teile)) {
        const int fehler = errno != 0 ? errno : EIO;
        std::error_code ec;
        fs::remove(tmp, ec);
        return {SchreibSchritt::Schreiben, fehler};
    }
    if (::rename(tmp.c_str(), ziel.c_str()) != 0) {
        const int fehler = errno;
        std::error_code ec;
        fs::remove(tmp, ec);
        return {SchreibSchritt::Ersetzen, fehler};
    }
    if (const int fehler = OrdnerSichern(ziel)) return {SchreibSchritt::Sichern, fehler};
    return {};
}

std::string SchreibGrund(const SchreibErgebnis& e) {
    if (e) return {};
    switch (e.Fehlernummer) {
    case EACCES:
    case EPERM:
        return UiText("Datei", "keine Schreibrechte");
    case EROFS:
        return UiText("Datei", "der Datenträger ist schreibgeschützt");
    case ENOSPC:
    case EDQUOT:
        return UiText("Datei", "der Datenträger ist voll");
    case ENOENT:
    case ENOTDIR:
        return UiText("Datei", "der Ordner existiert nicht");
    case EISDIR:
        return UiText("Datei", "am Ziel steht ein Ordner");
    default:
        break;
    }
    return UiFormat(UiText("Datei", "Systemfehler %1"), {std::to_string(e.Fehlernummer)});
}

bool OrdnerNimmtDatei(const std::string& pfad) {
    fs::path probe;
    std::FILE* f = NeueDateiImOrdner(fs::path(pfad), ".schreibtest", probe);
    if (f == nullptr) return false;
    const uint8_t byte = '0';
    const std::span<const uint8_t> teile[1] = {std::span<const uint8_t>(&byte, 1)};
    bool ok = SchliesseNachSchreiben(f, teile);
    std::error_code ec;
    ok = fs::remove(probe, ec) && ok;
    return ok;
}

} // namespace orvane
