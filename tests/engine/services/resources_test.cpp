/*
 * Checks a content store that finds files by a path without extension, ignoring case, and picks
 * among files of the same name by the type asked for. A load normalises the path, looks it up in
 * an index of the root folder, runs the loader registered for the type and shares the result with
 * later loads. The fixture writes a small content tree, registers loaders for two fake types and
 * sets the root last, since the index reflects the disk at that moment. Root, loaders and cache
 * are static, so each test registers the loaders again and puts the old root back.
 */
#include "engine/services/resources.h"

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "tests/engine/services/temp_dir.h"

using namespace engine;

namespace {

// Stand-ins for the sprite and audio types that register their own loaders in their modules.
struct FakeImage {
    // Copied from the ResourceFile the loader receives, so tests can see what a loader is told
    // about its file.
    std::string name, path, extension;
};
struct FakeSound {
    std::string name, extension;
};
// Has no loader anywhere, for the error case.
struct Unregistered {};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = Resources::Root();
        // The counter is static because the loader below stays registered after this fixture is
        // gone; it captures nothing and so cannot refer to a dead object.
        imageLoads = 0;
        // The two extensions are spelled differently to show that registration accepts both:
        // "JPG", without a dot and in capitals, must still match portrait_ivo_default.jpg.
        Resources::RegisterLoader<FakeImage>({".png", "JPG"}, [](const ResourceFile& f) {
            ++imageLoads;
            // A null result is how a loader reports failure.
            if (test::TempDir::Read(f.file) == "broken") return std::shared_ptr<FakeImage>();
            return std::make_shared<FakeImage>(FakeImage{f.name, f.path, f.extension});
        });
        // The order of the list matters: .ogg comes before .wav, which decides between the two
        // Casino files below.
        Resources::RegisterLoader<FakeSound>({".ogg", ".wav"}, [](const ResourceFile& f) {
            return std::make_shared<FakeSound>(FakeSound{f.name, f.extension});
        });
        dir.Write("PortableAssets/Music/Casino.ogg", "ogg");
        dir.Write("PortableAssets/Music/Casino.wav", "wav");
        dir.Write("PortableAssets/Music/Rain.WAV", "wav");
        dir.Write("PortableAssets/Screens/TitleScreen.json", "{\"screen\": 1}");
        dir.Write("PortableAssets/Screens/TitleScreen.png", "png");
        dir.Write("PortableAssets/Portraits/portrait_mara_default.png", "png");
        dir.Write("PortableAssets/Portraits/portrait_mara_Happy.png", "png");
        dir.Write("PortableAssets/Portraits/Extra/portrait_ivo_default.jpg", "jpg");
        dir.Write("PortableAssets/Portraits/notes.txt", "not an image");
        // Begins with the same letters as Portraits, so a folder match that compares bare prefixes
        // without the separator would wrongly take it in.
        dir.Write("PortableAssets/PortraitsOld/portrait_old.png", "png");
        dir.Write("PortableAssets/Portraits/.hidden.png", "litter");
        // Starts with the three-byte UTF-8 byte-order mark, and has a dot in its name besides the
        // one before the extension.
        dir.Write("Data/level.v2.json", "\xEF\xBB\xBF{\"rows\": []}");
        dir.Write("Broken/Bad.png", "broken");
        // Comes after the writes: files added later stay unseen until a rescan.
        Resources::SetRoot(dir.path());
    }
    void TearDown() override { Resources::SetRoot(previousRoot_); }

    test::TempDir dir;
    static inline int imageLoads = 0;
    std::filesystem::path previousRoot_;
};

// Reduces images to their names, in the order given, so a failed comparison prints something
// readable.
std::vector<std::string> Names(const std::vector<std::shared_ptr<FakeImage>>& images) {
    std::vector<std::string> out;
    for (auto& i : images) out.push_back(i->name);
    return out;
}

}  // namespace

// The equality checks compare pointers, so the differently spelled paths must reach one cached
// object and not equal copies.
TEST_F(ResourcesTest, LookupIgnoresCaseAndSeparatorsAndSharesResults) {
    auto a = Resources::Load<FakeSound>("PortableAssets/Music/Casino");
    ASSERT_TRUE(a);
    for (const char* path : {"portableassets/music/casino", "PORTABLEASSETS\\Music\\CASINO",
                             "/PortableAssets//Music/Casino/"}) {
        EXPECT_EQ(Resources::Load<FakeSound>(path), a) << path;
    }
    // The extension on disk is matched ignoring case too.
    auto rain = Resources::Load<FakeSound>("portableassets/music/rain");
    ASSERT_TRUE(rain);
    // The loader gets the extension in lower case, while pathWithExtension() keeps the spelling on
    // disk.
    EXPECT_EQ(rain->extension, ".wav");
    EXPECT_EQ(rain->name, "Rain");
    EXPECT_EQ(Resources::Find("PortableAssets/Music/Rain", ResourceType::Of<FakeSound>())
                  ->pathWithExtension(),
              "PortableAssets/Music/Rain.WAV");
}

// TitleScreen exists as .json and .png, and each type sees only the extensions of its own loader.
// A path can therefore exist for one type and be absent for another.
TEST_F(ResourcesTest, TypeChoosesTheFileAndExtensionOrderBreaksTies) {
    auto text = Resources::Load<TextAsset>("PortableAssets/Screens/TitleScreen");
    auto image = Resources::Load<FakeImage>("PortableAssets/Screens/TitleScreen");
    ASSERT_TRUE(text);
    ASSERT_TRUE(image);
    EXPECT_EQ(text->text(), "{\"screen\": 1}");
    EXPECT_EQ(image->extension, ".png");
    EXPECT_FALSE(Resources::Exists<FakeSound>("PortableAssets/Screens/TitleScreen"));
    EXPECT_FALSE(Resources::Load<FakeSound>("PortableAssets/Screens/TitleScreen"));
    // Casino has .ogg and .wav; the sound loader lists .ogg first.
    EXPECT_EQ(Resources::Load<FakeSound>("PortableAssets/Music/Casino")->extension, ".ogg");
    auto found = Resources::Find("portableassets/music/casino", ResourceType::Of<FakeSound>());
    ASSERT_TRUE(found);
    // The result carries the spelling on disk, not the lower-case form that was asked for.
    EXPECT_EQ(found->path, "PortableAssets/Music/Casino");
    EXPECT_EQ(found->file, dir.path() / "PortableAssets/Music/Casino.ogg");
}

// Ignoring case matters for the order: "extra/" comes before "portrait_", and "default" before
// "Happy", where a plain byte comparison would put the capital H first. The list of the whole
// store has two sounds from three files, because Casino.ogg and Casino.wav share one path and
// count once.
TEST_F(ResourcesTest, LoadAllTakesTheFolderAndItsSubfoldersOnly) {
    auto portraits = Resources::LoadAll<FakeImage>("portableassets/PORTRAITS");
    // Sorted by path ignoring case; the text file, the hidden file and the sibling folder
    // "PortraitsOld" are not part of it.
    EXPECT_EQ(Names(portraits),
              (std::vector<std::string>{"portrait_ivo_default", "portrait_mara_default",
                                        "portrait_mara_Happy"}));
    EXPECT_EQ(portraits[0]->path, "PortableAssets/Portraits/Extra/portrait_ivo_default");
    // Shared with single loads.
    EXPECT_EQ(portraits[2],
              Resources::Load<FakeImage>("PortableAssets/Portraits/portrait_mara_happy"));
    // The one text is notes.txt, so TextAsset has a loader without this fixture registering it.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("PortableAssets/Portraits").size(), 1u);
    EXPECT_TRUE(Resources::LoadAll<FakeImage>("PortableAssets/Nothing").empty());
    // A file is not a folder.
    EXPECT_TRUE(Resources::LoadAll<FakeSound>("PortableAssets/Music/Casino").empty());
    // The empty folder is the whole store.
    EXPECT_EQ(Resources::List("", ResourceType::Of<FakeSound>()).size(), 2u);
}

// Callers may probe for optional content, so a miss gives null and logs nothing, unlike a file
// that exists but fails to load.
TEST_F(ResourcesTest, MissingPathsAreSilentAndNothing) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<FakeImage>("PortableAssets/Screens/Nope"));
    EXPECT_FALSE(Resources::Load<FakeImage>("PortableAssets/Screens"));  // a folder
    // Paths are indexed without their extension, so one that includes it matches nothing.
    EXPECT_FALSE(Resources::Load<FakeImage>("PortableAssets/Screens/TitleScreen.png"));
    EXPECT_FALSE(Resources::Load<FakeImage>(""));
    // Hidden files are left out of the index, not just out of folder listings.
    EXPECT_FALSE(Resources::Exists<FakeImage>("PortableAssets/Portraits/.hidden"));
    EXPECT_TRUE(log.lines().empty());
}

// Only the last extension is cut off: level.v2.json is asked for as level.v2.
TEST_F(ResourcesTest, NameIsTheFileStemAndTextKeepsBytes) {
    auto level = Resources::Load<TextAsset>("data/LEVEL.V2");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name(), "level.v2");
    EXPECT_EQ(level->text(), "{\"rows\": []}");  // without the byte-order mark
    // bytes() is the file as stored, mark included: 15 bytes against 12 of text.
    EXPECT_EQ(level->bytes().size(), level->text().size() + 3);
}

TEST_F(ResourcesTest, IndexIsBuiltOnceAndOnlyRescanSeesNewFiles) {
    // The count is static and SetUp has already caused builds, so the test compares differences
    // and not absolute numbers.
    int builds = Resources::IndexBuildCount();
    Resources::Load<FakeSound>("PortableAssets/Music/Casino");
    Resources::LoadAll<FakeImage>("PortableAssets");
    dir.Write("PortableAssets/Music/Late.ogg", "ogg");
    // The file is on disk by now, but lookups answer from the index alone.
    EXPECT_FALSE(Resources::Exists<FakeSound>("PortableAssets/Music/Late"));
    EXPECT_EQ(Resources::IndexBuildCount(), builds);
    Resources::Rescan();
    EXPECT_EQ(Resources::IndexBuildCount(), builds + 1);
    EXPECT_TRUE(Resources::Exists<FakeSound>("PortableAssets/Music/Late"));
}

// Follows the loader's counter: two failed loads run it twice, then two loads of TitleScreen run
// it once, which makes 3.
TEST_F(ResourcesTest, FilesThatFailToLoadWarnAndAreRetried) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<FakeImage>("Broken/Bad"));
    EXPECT_TRUE(log.Contains("Resources: could not load 'Broken/Bad.png' as FakeImage"))
        << testing::PrintToString(log.texts());
    EXPECT_FALSE(Resources::Load<FakeImage>("Broken/Bad"));
    EXPECT_EQ(imageLoads, 2);                                 // failures are not cached
    // Exists answers from the index without running the loader, so true does not promise that a
    // load succeeds.
    EXPECT_TRUE(Resources::Exists<FakeImage>("Broken/Bad"));  // the file is there

    Resources::Load<FakeImage>("PortableAssets/Screens/TitleScreen");
    Resources::Load<FakeImage>("PortableAssets/Screens/TitleScreen");
    EXPECT_EQ(imageLoads, 3);  // successes are
}

// A missing loader is a programming mistake and not missing content, so it is logged as an error
// even though files exist at that path.
TEST_F(ResourcesTest, TypesWithoutALoaderAreAnErrorNamingTheType) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Unregistered>("PortableAssets/Music/Casino"));
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Resources: no loader registered for Unregistered "
                                       "(loading 'PortableAssets/Music/Casino')"});
    EXPECT_FALSE(Resources::Exists<Unregistered>("PortableAssets/Music/Casino"));
}

TEST_F(ResourcesTest, ReplacingALoaderDropsItsCachedResults) {
    // Holding on to the old object also keeps its address in use, so the comparison below cannot
    // pass or fail through a reused address.
    auto before = Resources::Load<FakeSound>("PortableAssets/Music/Casino");
    Resources::RegisterLoader<FakeSound>({".wav"}, [](const ResourceFile& f) {
        return std::make_shared<FakeSound>(FakeSound{"replaced " + f.name, f.extension});
    });
    auto after = Resources::Load<FakeSound>("PortableAssets/Music/Casino");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->name, "replaced Casino");
    // The new list of extensions replaces the old one too: with .ogg gone, the same path now leads
    // to Casino.wav.
    EXPECT_EQ(after->extension, ".wav");
}

TEST_F(ResourcesTest, NamesDifferingOnlyInCaseAreReportedOnCaseSensitiveSystems) {
    test::TempDir other;
    other.Write("a/Clue.txt", "upper");
    other.Write("a/clue.txt", "lower");
    // Where case is ignored, the second write replaces the first and both reads give "lower".
    bool caseSensitive = test::TempDir::Read(other.path() / "a/Clue.txt") == "upper" &&
                         test::TempDir::Read(other.path() / "a/clue.txt") == "lower";
    if (!caseSensitive) GTEST_SKIP() << "the file system ignores case";
    // Capturing starts before SetRoot, so a warning given while the folder is scanned is counted.
    LogCapture log;
    Resources::SetRoot(other.path());
    auto clue = Resources::Load<TextAsset>("A/CLUE");
    ASSERT_TRUE(clue);
    // Capital letters sort before small ones in byte order, so Clue.txt wins. A fixed order keeps
    // the choice independent of how the system lists the folder.
    EXPECT_EQ(clue->text(), "upper");  // the first in path order
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.texts(LogLevel::Warning)[0],
              "Resources: 'a/Clue.txt' and 'a/clue.txt' differ only in case; using the first");
}

// A wrong root is reported once as a warning; loads afterwards behave as for any absent path.
TEST_F(ResourcesTest, MissingRootWarnsAndFindsNothing) {
    LogCapture log;
    Resources::SetRoot(dir.path() / "absent");
    EXPECT_TRUE(log.Contains("Resources: content folder " + (dir.path() / "absent").string() +
                             " not found"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Data/level.v2"));
}

// Backslashes become slashes, and empty and "." segments are dropped, along with a trailing slash.
// Two paths name the same resource when their normalised forms are equal.
TEST(ResourcesPath, NormalizePath) {
    EXPECT_EQ(Resources::NormalizePath("PortableAssets\\Music//Casino/"),
              "portableassets/music/casino");
    EXPECT_EQ(Resources::NormalizePath("./A/./B"), "a/b");
    EXPECT_EQ(Resources::NormalizePath(""), "");
    // Names that differ in the case of a non-ASCII letter therefore stay distinct.
    EXPECT_EQ(Resources::NormalizePath("Ünïcode/X"), "Ünïcode/x");  // ASCII case only
}

// Names come without their namespace, which is why the log messages above read "FakeImage" and
// "Unregistered" although both types sit in an unnamed namespace.
TEST(ResourcesType, NameIsShort) {
    EXPECT_EQ(ResourceType::Of<TextAsset>().name(), "TextAsset");
    EXPECT_FALSE(ResourceType::Of<TextAsset>() == ResourceType::Of<FakeImage>());
}
