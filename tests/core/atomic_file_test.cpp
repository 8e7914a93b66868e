// The atomic writer: what a replaced file keeps, and what a failed write reports.
#include "core/atomic_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, named after the process id and the test, so that tests
// running side by side do not count or delete each other's files.
class AtomarSchreiben : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() /
                 ("orvane-atomar-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so leftovers of an aborted run are cleared first; they
        // would falsify the entry counts.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    // A file that cannot be opened reads as an empty string, just like an empty file.
    static std::string Inhalt(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static struct stat Status(const fs::path& p) {
        struct stat st {};
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return one.
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st;
    }
    // Counts direct children only, so a temporary file left beside the target raises the number to
    // 2.
    std::size_t Eintraege() const {
        return std::size_t(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()));
    }

    const std::vector<uint8_t> daten{1, 2, 3};
    fs::path ordner;
};

TEST_F(AtomarSchreiben, ReplacedFileKeepsPermissionsOwnerAndGroup) {
    const bool root = ::geteuid() == 0;
    // Mode 0444 denies writing even to the owner, so an ordinary user cannot simply open such a
    // file and overwrite it; it has to be replaced through its folder.
    for (mode_t modus : {mode_t(0600), mode_t(0640), mode_t(0444), mode_t(0751)}) {
        SCOPED_TRACE(modus);
        const fs::path ziel = ordner / "spiel.zk";
        std::ofstream(ziel) << "alt";
        ASSERT_EQ(::chmod(ziel.c_str(), modus), 0);
        // A file of another user: only root may keep it so.
        if (root) {
            ASSERT_EQ(::chown(ziel.c_str(), 4321, 4322), 0);
        }

        ASSERT_TRUE(SchreibeAtomar(ziel.string(), daten));
        EXPECT_EQ(Inhalt(ziel), std::string("\1\2\3"));
        const struct stat st = Status(ziel);
        // The mask 07777 drops the file type bits, which st_mode carries besides the permissions.
        EXPECT_EQ(st.st_mode & 07777, modus);
        EXPECT_EQ(st.st_uid, root ? 4321u : ::geteuid());
        if (root) {
            EXPECT_EQ(st.st_gid, 4322u);
        }
        EXPECT_EQ(Eintraege(), 1u) << "no temporary file is left";
        // Without this the next round's ofstream could not open the read-only file that mode 0444
        // leaves to an ordinary user.
        fs::remove(ziel);
    }

    // A new file gets what the process's mask allows, as any new file does.
    const mode_t maske = ::umask(022);
    ASSERT_TRUE(SchreibeAtomar((ordner / "neu.bib").string(), daten));
    ::umask(maske);
    // 0666 less the mask 022 gives 0644.
    EXPECT_EQ(Status(ordner / "neu.bib").st_mode & 07777, mode_t(0644));
}

TEST_F(AtomarSchreiben, FailureNamesItsStepAndReasonAndKeepsThePreviousFile) {
    std::ofstream(ordner / "datei") << "x";
    fs::create_directories(ordner / "voll" / "ziel.bib");
    std::ofstream(ordner / "voll" / "ziel.bib" / "inhalt") << "x";
    struct Fall {
        fs::path ziel;
        SchreibSchritt schritt;
        const char* grund;
    };
    // The first parent is missing and the second is a plain file; both are reported as a missing
    // folder. In the third the parent exists, so only the last step fails.
    const Fall faelle[] = {
        {ordner / "fehlt" / "a.bib", SchreibSchritt::Anlegen, "der Ordner existiert nicht"},
        {ordner / "datei" / "a.bib", SchreibSchritt::Anlegen, "der Ordner existiert nicht"},
        // Renaming over a non-empty folder fails after the bytes were written.
        {ordner / "voll" / "ziel.bib", SchreibSchritt::Ersetzen, "am Ziel steht ein Ordner"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        const SchreibErgebnis e = SchreibeAtomar(f.ziel.string(), daten);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.Schritt, f.schritt);
        EXPECT_EQ(SchreibGrund(e), f.grund);
    }
    EXPECT_EQ(Inhalt(ordner / "datei"), "x");
    EXPECT_TRUE(fs::exists(ordner / "voll" / "ziel.bib" / "inhalt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner / "voll"), fs::directory_iterator()), 1)
        << "the temporary file is removed";
    EXPECT_EQ(SchreibGrund(SchreibErgebnis{}), "");
}

TEST_F(AtomarSchreiben, BareFileNameIsWrittenAndSyncedInTheWorkingFolder) {
    const fs::path vorher = fs::current_path();
    fs::current_path(ordner);
    const SchreibErgebnis e = SchreibeAtomar("Log.zk", daten);
    // Restored before TearDown deletes the folder; otherwise the process would stand in a removed
    // folder and later tests could not read their working folder.
    fs::current_path(vorher);
    EXPECT_TRUE(e) << SchreibGrund(e);
    EXPECT_EQ(Inhalt(ordner / "Log.zk"), std::string("\1\2\3"));
}

} // namespace
} // namespace orvane
