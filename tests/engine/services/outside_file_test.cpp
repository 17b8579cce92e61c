// Reading outside files: only regular files under the cap, never blocking, never touching the
// path; and durable replacement of files that reports every failure.
#include "engine/services/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/services/atomic_write.h"
#include "tests/engine/services/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sorted, because directory_iterator gives entries in no particular order and the tests compare
// whole lists. It does not descend, so a subfolder counts as one name.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A symlink is followed when it leads to a regular file; the refusal cases below cover links that
// lead elsewhere.
TEST(ReadOutsideFile, ReadsARegularFileAndASymlinkToOne) {
    test::TempDir dir;
    // The length argument keeps the zero byte: built from the literal alone, the string would end
    // after "a".
    fs::path file = dir.Write("prefs.json", std::string("a\0b", 3));
    fs::create_symlink(file, dir.path() / "link.json");
    for (const fs::path& path : {file, dir.path() / "link.json"}) {
        std::string text;
        FileReadError error;
        // The cap is inclusive: three bytes pass a limit of 3, as an empty file passes a limit of
        // 0 below.
        ASSERT_TRUE(ReadOutsideFile(path, 3, &text, &error)) << error.message();
        EXPECT_EQ(text, std::string("a\0b", 3));
    }
    std::string text;
    // The error pointer may be null when the caller does not want the reason.
    ASSERT_TRUE(ReadOutsideFile(dir.Write("empty", ""), 0, &text, nullptr));
    EXPECT_EQ(text, "");
}

// Each case makes something at "target" and the reason the read is refused.
TEST(ReadOutsideFile, RefusesWhatIsNotAFileUnderTheCapAndLeavesItInPlace) {
    struct Case {
        const char* name;
        // Runs on a path that does not exist yet. An ASSERT inside one of these lambdas leaves
        // only the lambda, so the loop goes on to the read.
        std::function<void(const fs::path&)> make;
        FileReadError::Kind kind;
        // The part of the message after the path and ": ".
        std::string reason;
    };
    // The oversized file is one byte over the cap of 1024. Its message gives the limit as a
    // rounded size and the file's size in exact bytes.
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         FileReadError::Kind::NotRegular, "is a FIFO, not a regular file"},
        {"symlink to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         FileReadError::Kind::NotRegular, "is a character device, not a regular file"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); },
         FileReadError::Kind::NotRegular, "is a directory, not a regular file"},
        {"oversized", [](const fs::path& p) { std::ofstream(p) << std::string(1025, 'x'); },
         FileReadError::Kind::TooLarge, "is larger than the limit of 1 KiB (1025 bytes)"},
        {"missing", [](const fs::path&) {}, FileReadError::Kind::NotFound, "not found"},
        {"dangling symlink", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
         FileReadError::Kind::NotFound, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the name "target" is free again.
        test::TempDir dir;
        fs::path target = dir.path() / "target";
        c.make(target);
        auto before = FilesIn(dir.path());
        std::error_code ec;
        // symlink_status looks at the link itself, so a link that got replaced by a plain file
        // would show up as a changed type.
        auto typeBefore = fs::symlink_status(target, ec).type();
        // Starts non-empty to show that a refused read clears the output instead of leaving old
        // text in it.
        std::string text = "stale";
        FileReadError error;
        // Opening a FIFO for reading normally waits for a writer and /dev/zero has no end, so a
        // regression here may hang the test instead of failing it.
        EXPECT_FALSE(ReadOutsideFile(target, 1024, &text, &error));
        EXPECT_EQ(text, "");
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.message(), target.string() + ": " + c.reason);
        EXPECT_EQ(FilesIn(dir.path()), before);
        EXPECT_EQ(fs::symlink_status(target, ec).type(), typeBefore);
    }
}

// Sizes use steps of 1024 (1536 / 1024 = 1.5) and drop a zero fraction. One byte over 300 MiB
// disappears in the rounding.
TEST(ReadOutsideFile, SizesReadAsPeopleWriteThem) {
    EXPECT_EQ(FormatByteSize(1), "1 byte");
    EXPECT_EQ(FormatByteSize(1023), "1023 bytes");
    EXPECT_EQ(FormatByteSize(1536), "1.5 KiB");
    EXPECT_EQ(FormatByteSize(64 * kMiB), "64 MiB");
    EXPECT_EQ(FormatByteSize(300 * kMiB + 1), "300 MiB");
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNothingElse) {
    test::TempDir dir;
    fs::path file = dir.path() / "SaveData.data";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", &error)) << error;
    // The first write created the file and this one replaces it. The length of 6 carries the zero
    // byte through.
    ASSERT_TRUE(WriteFileAtomically(file, std::string("sec\0nd", 6), &error)) << error;
    EXPECT_EQ(test::TempDir::Read(file), std::string("sec\0nd", 6));
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"SaveData.data"});
}

TEST(WriteFileAtomically, FailuresNameTheFileRemoveTheTemporaryAndKeepTheOld) {
    test::TempDir dir;
    // The folder is missing: nothing can be created.
    std::string error;
    fs::path nowhere = dir.path() / "missing" / "prefs.json";
    EXPECT_FALSE(WriteFileAtomically(nowhere, "x", &error));
    // rfind with position 0 can match only at the start, so this is a "starts with" check; the
    // system's own reason follows the bracket.
    EXPECT_EQ(error.rfind(nowhere.string() + ": cannot write a temporary file beside it (", 0), 0u)
        << error;

    // The rename cannot replace a folder: the temporary file goes, the folder stays.
    fs::create_directories(dir.path() / "folder" / "inner");
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "folder", "x", &error));
    EXPECT_NE(error.find(": cannot replace the file ("), std::string::npos) << error;
    // Also shows that the first failure did not create the "missing" folder.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"folder"});

    // A folder that refuses new files (root may write anyway, so the case needs a user).
    if (::geteuid() != 0) {
        fs::path locked = dir.path() / "locked";
        fs::create_directory(locked);
        std::ofstream(locked / "prefs.json") << "old";
        // Without write permission no entry can be added to the folder, so the write fails at the
        // temporary file, before the old content is at risk.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteFileAtomically(locked / "prefs.json", "new", &error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        // Write permission has to come back, or TempDir could not delete the file inside. The
        // checks above are EXPECTs, so this line is reached even when they fail.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(test::TempDir::Read(locked / "prefs.json"), "old");
        EXPECT_EQ(FilesIn(locked), std::vector<std::string>{"prefs.json"});
    }
}

}  // namespace
}  // namespace engine
