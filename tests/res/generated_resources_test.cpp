// What the asset generator drew: every resource of the table with its size, the cards and
// their masks, the menus, the sounds, both skins with every image and key, and the same
// bytes on a second run.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "platform/core/ini_file.h"
#include "platform/ui/resources.h"
#include "res/resource_table.h"
#include "res/skin_contents.h"
#include "support/temp_dir.h"

namespace {

using platform::ResourceKind;

const QString kSkins = QStringLiteral(WYD_SKINS_DIR);

// Measures the loaded picture itself, not the table's claim. Menus and sounds have no size and
// give an invalid QSize, so the caller has to sort them out first.
QSize SizeOf(const res::ResourceEntry& entry) {
    switch (entry.kind) {
    case ResourceKind::Bitmap: return platform::LoadBitmapResource(entry.id).size();
    case ResourceKind::Png: return platform::LoadPngResource(entry.id).size();
    // QIcon never scales a picture up, so an icon lacking the asked size comes back smaller and
    // fails the comparison.
    case ResourceKind::Icon: return platform::LoadIconResource(entry.id).pixmap(entry.width, entry.height).size();
    default: return {};
    }
}

TEST(GeneratedResources, EachIdLoadsWithItsSize) {
    std::set<int> ids;
    for (const res::ResourceEntry& entry : res::ResourceTable()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(ids.insert(entry.id).second) << "ids are unique";
        if (entry.kind == ResourceKind::Menu)
            EXPECT_FALSE(platform::LoadMenuResource(entry.id).isEmpty());
        else if (entry.kind == ResourceKind::Sound)
            EXPECT_FALSE(platform::LoadSoundResource(entry.id).isEmpty());
        else
            EXPECT_EQ(SizeOf(entry), QSize(entry.width, entry.height));
    }
    // Together 102 ids: 54 card faces, the 31 sounds counted again in the sound test, and 17
    // others.
    EXPECT_EQ(ids.size(), 17u + 31u + 54u);
    // Asking for an id with no resource of that kind gives a null picture or empty bytes, not an
    // error.
    EXPECT_TRUE(platform::LoadBitmapResource(999).isNull());
    EXPECT_TRUE(platform::LoadSoundResource(2002).isEmpty());
    EXPECT_TRUE(platform::LoadIconResource(129).isNull());
}

// Key colours mark exactly the outside of a shape; for the cards that outside is what the
// mask of their size sets.
TEST(GeneratedResources, CardsKeepCyanExactlyWhereTheirMaskIsSet) {
    // One mask serves all faces, and white in it means set, that is, outside the card.
    const QImage mask = platform::LoadBitmapResource(res::kLargeCardMask).toImage();
    for (int i = 0; i < res::kCardFaceCount; ++i) {
        SCOPED_TRACE(res::kFirstCardFace + i);
        const QImage face = platform::LoadBitmapResource(res::kFirstCardFace + i).toImage();
        // Mismatches are counted for a whole card, so a bad face gives one failure instead of
        // thousands.
        int mismatches = 0;
        // The != between the two tests works as an exclusive or: it counts cyan inside the card as
        // well as another colour outside it. The mask is read at the face's coordinates, so both
        // need the same size.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                mismatches += (face.pixel(x, y) == qRgb(0, 255, 255)) != (mask.pixel(x, y) == qRgb(255, 255, 255));
        EXPECT_EQ(mismatches, 0);
    }
    // Masks are black and white only, with the corners set.
    for (int id : {res::kLargeCardMask, res::kSidewaysBackMask, res::kSmallBackMask}) {
        SCOPED_TRACE(id);
        const QImage m = platform::LoadBitmapResource(id).toImage();
        EXPECT_EQ(m.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(m.pixel(m.width() - 1, m.height() - 1), qRgb(255, 255, 255));
        EXPECT_EQ(m.pixel(m.width() / 2, m.height() / 2), qRgb(0, 0, 0));
        // Looks at every pixel, since a smoothed edge would leave greys between black and white.
        // FAIL ends the test at the first such pixel.
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                if (m.pixel(x, y) != qRgb(0, 0, 0) && m.pixel(x, y) != qRgb(255, 255, 255)) FAIL() << x << "," << y;
    }
}

// Two faces differ in the left strip a hand shows (14 pixels on a small screen) unless
// they are the same card: rank and suit read there.
TEST(GeneratedResources, EveryFaceIsItsOwnInTheStripAHandShows) {
    // From the hash of a strip to the first face that had it, so that a repeat can name both
    // faces.
    std::map<QByteArray, int> strips;
    for (int i = 0; i < res::kCardFaceCount; ++i) {
        // The left 14 pixels of the top 32 rows. copy() makes an image of its own, so its bytes
        // hold this strip and not the rest of the card.
        const QImage strip = platform::LoadBitmapResource(res::kFirstCardFace + i).toImage().copy(0, 0, 14, 32);
        const QByteArray bytes(reinterpret_cast<const char*>(strip.constBits()), strip.sizeInBytes());
        // emplace leaves an existing entry alone and reports false. The message is built only on
        // failure, when the hash is already in the map and yields the earlier face.
        EXPECT_TRUE(strips.emplace(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1), i).second)
            << "face " << i << " repeats face " << strips[QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)];
    }
}

// The RT_MENU items of a template: flags, id (none for a pop-up) and text.
struct MenuItem {
    unsigned flags;
    int id;
    QString text;
    // The defaulted comparison covers all three members and is what lets whole vectors of items be
    // compared.
    bool operator==(const MenuItem&) const = default;
};

// Walks the template from front to back: a header of two words, then for each item its flags, an
// id unless it is a pop-up, and UTF-16 text ending in a zero word. The result is a flat list.
// Nesting is not rebuilt, but the flags that carry it are kept, so a wrong end mark still shows in
// a comparison.
std::vector<MenuItem> ParseMenu(const QByteArray& bytes) {
    std::vector<MenuItem> items;
    // Reads a little-endian word. The casts to unsigned char matter because char may be signed,
    // and a byte such as 0x90 would otherwise spread its sign into the high bits.
    auto word = [&](qsizetype at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // The header's second word says how many further bytes to skip after its four. With 0 there,
    // as in menu 131, the items start at byte 4.
    for (qsizetype at = 4 + word(2); at + 2 <= bytes.size();) {
        MenuItem item{word(at), -1, {}};
        at += 2;
        // 0x10 marks a pop-up, which has no id word. In menu 131 the first flags are 0x90, so its
        // text starts at once at byte 6. The item after it starts at byte 12 with flags 0x80 and
        // has id 0x4e20, which is 20000.
        if (!(item.flags & 0x10)) {
            item.id = static_cast<int>(word(at));
            at += 2;
        }
        // Stops at the zero word or at the end of the data; the step below then passes the
        // terminator. A separator has its zero word at once and keeps an empty text.
        for (; at + 2 <= bytes.size() && word(at) != 0; at += 2) item.text += QChar(static_cast<char16_t>(word(at)));
        at += 2;
        items.push_back(item);
    }
    return items;
}

TEST(GeneratedResources, MenusInTheTemplateLayout) {
    const QByteArray skinMenu = platform::LoadMenuResource(131);
    // Written as the bytes lie in memory, so each word has its low byte first: "9000" is 0x0090
    // and "204e" is 0x4e20.
    const QByteArray golden = QByteArray::fromHex(
        "00000000"          // version, offset
        "9000" "ae76a4800000"  // pop-up | end, "皮肤"
        "8000" "204e"        // end, 20000
        "f466" "1a59" "ae76" "a480" "2e00" "2e00" "2e00" "0000");  // "更多皮肤..."
    // Compared as hex so that a failure prints readable digits.
    EXPECT_EQ(skinMenu.toHex(), golden.toHex());

    // 0x90 joins pop-up (0x10) and end (0x80), as this is the only top-level item. The entries
    // with flags 0, id 0 and no text are separators. The last item carries 0x80 to close the
    // pop-up.
    const std::vector<MenuItem> expected{
        {0x90, -1, QStringLiteral("玩家")},  {0, 1900, QStringLiteral("hello")}, {0, 0, {}},
        {0, 1901, QStringLiteral("详细信息")}, {0, 0, {}},                          {0, 1902, QStringLiteral("级别")},
        {0, 1903, QStringLiteral("积分")},   {0, 1904, QStringLiteral("银子")},  {0, 0, {}},
        {0, 32782, QStringLiteral("允许看牌")}, {0, 0, {}},                         {0x80, 1905, QStringLiteral("呼叫玩家")},
    };
    EXPECT_EQ(ParseMenu(platform::LoadMenuResource(130)), expected);
}

struct Wav {
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;
};

// Accepts just the plain layout: a 44-byte header with the data chunk directly behind the format
// chunk. Extra chunks or a wrong length make it return false with wav untouched.
bool ParseWav(const QByteArray& bytes, Wav& wav) {
    auto le = [&](qsizetype at, int size) {
        unsigned v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return v;
    };
    // The length is tested first, so the reads after it stay inside the header. The RIFF size must
    // be the file's size less 8 and the data size the file's size less 44: a file of 4454 bytes
    // has to state 4446 and 4410.
    if (bytes.size() < 44 || bytes.left(4) != "RIFF" || bytes.mid(8, 8) != "WAVEfmt " ||
        le(4, 4) != static_cast<unsigned>(bytes.size() - 8) || bytes.mid(36, 4) != "data" ||
        le(40, 4) != static_cast<unsigned>(bytes.size() - 44))
        return false;
    wav.format = le(20, 2);
    wav.channels = le(22, 2);
    wav.rate = le(24, 4);
    wav.bits = le(34, 2);
    // le() gives an unsigned value, and the cast to short brings the sign back: 0xFFFF becomes -1.
    // The bound at + 1 leaves out an odd last byte.
    for (qsizetype at = 44; at + 1 < bytes.size(); at += 2) wav.samples.push_back(static_cast<short>(le(at, 2)));
    return true;
}

TEST(GeneratedResources, SoundsAreShortAudibleDistinctPcm) {
    std::set<QByteArray> seen;
    for (const res::ResourceEntry& entry : res::ResourceTable()) {
        if (entry.kind != ResourceKind::Sound) continue;
        SCOPED_TRACE(entry.id);
        const QByteArray bytes = platform::LoadSoundResource(entry.id);
        Wav wav;
        ASSERT_TRUE(ParseWav(bytes, wav));
        EXPECT_EQ(wav.format, 1u);  // PCM
        EXPECT_EQ(wav.channels, 1u);
        EXPECT_EQ(wav.rate, 22050u);
        EXPECT_EQ(wav.bits, 16u);
        // With one channel each sample is one moment, so 2205 samples at 22050 Hz make 100 ms.
        const double ms = wav.samples.size() * 1000.0 / wav.rate;
        EXPECT_GT(ms, 10);
        EXPECT_LE(ms, res::kMaxSoundMs);
        int peak = 0;
        // The samples are ints, so even -32768 has an absolute value that fits.
        for (int s : wav.samples) peak = std::max(peak, std::abs(s));
        // About half of the 16-bit full scale of 32767, so a silent or very faint sound fails.
        EXPECT_GT(peak, 16000);
        // Compares the samples alone, from byte 44 on.
        EXPECT_TRUE(seen.insert(bytes.mid(44)).second) << "each sound is its own";
    }
    EXPECT_EQ(seen.size(), 31u);
}

QString SkinFile(const char* skin, const QString& file) { return kSkins + "/" + skin + "/" + file; }

TEST(GeneratedSkins, EachImageAndKeyIsInBothSkins) {
    // Both sets are filled across the skins, so that the second skin is checked against the first.
    std::set<QRgb> tableCentres;
    std::set<std::string> names;
    for (const char* skin : res::kSkinFolders) {
        SCOPED_TRACE(skin);
        const std::string iniPath = SkinFile(skin, QStringLiteral("skin.ini")).toStdString();
        const platform::IniFile ini(iniPath);
        for (const res::SkinImage& image : res::SkinImages()) {
            SCOPED_TRACE(image.name);
            const std::string file = ini.GetString("BitmapResource", image.name);
            ASSERT_FALSE(file.empty());
            // A missing or unreadable file gives a null QImage of size 0 x 0, so this checks that
            // the file is there as well as its size.
            EXPECT_EQ(QImage(SkinFile(skin, QString::fromStdString(file))).size(), QSize(image.width, image.height));
        }
        for (const res::SkinButtonFace& face : res::SkinButtonFaces()) {
            // The Buttons section is keyed by dialog and control, so control 1 of dialog 143 would
            // be "143.1".
            const std::string key = std::to_string(face.dialog) + "." + std::to_string(face.control);
            SCOPED_TRACE(key);
            const std::string file = ini.GetString("Buttons", key);
            ASSERT_FALSE(file.empty());
            // A button file holds four pictures side by side: a face 60 pixels wide needs a file
            // 240 wide.
            EXPECT_EQ(QImage(SkinFile(skin, QString::fromStdString(file))).size(), QSize(4 * face.width, face.height));
        }
        EXPECT_EQ(QImage(SkinFile(skin, QString::fromStdString(ini.GetString("Buttons", "Default")))).size(),
                  QSize(4 * res::kDefaultFaceWidth, res::kDefaultFaceHeight));
        for (const char* key : {"TableColor", "WaitBarfg", "WaitBarbg"})
            EXPECT_FALSE(ini.GetString("CommColors", key).empty()) << key;
        for (const char* key : {"LeftOut", "LeftIn", "RightIn", "RightOut"})
            EXPECT_FALSE(ini.GetString("FRAMECOLOR", key).empty()) << key;
        // The fallback -1 is not above 0, so a missing key fails like a bad value.
        for (const char* key : {"AdvertLeft", "AdvertTop", "BTNWidth", "BTNHeight"})
            EXPECT_GT(ini.GetInt("DLGBAR", key, -1), 0) << key;
        // Here and in the next two lines the fallback 0 differs from the expected width, so a
        // missing key cannot pass.
        EXPECT_EQ(ini.GetInt("SPLITTER", "VerWidth", 0), 8);
        EXPECT_EQ(ini.GetInt("SPLITTER", "HorHeight", 0), 6);
        EXPECT_EQ(ini.GetInt("BitmapResource", "DlgBarBKLeftWidth", 0), 10);
        EXPECT_FALSE(QIcon(SkinFile(skin, QStringLiteral("skin.ico"))).isNull());

        // The file is GBK: its name reads back through the code page and is not UTF-8.
        const std::string name = ini.GetString("SKIN", "Name");
        EXPECT_TRUE(names.insert(name).second);
        const std::string raw = testing_support::ReadFile(iniPath);
        // GetString has turned the name into UTF-8, so it is converted back to look for it in the
        // raw file. The check after this one needs a name beyond ASCII, since plain ASCII has the
        // same bytes in both encodings.
        EXPECT_NE(raw.find(platform::Utf8ToGbk(name)), std::string::npos);
        EXPECT_EQ(raw.find(name), std::string::npos);

        const QImage cloth(SkinFile(skin, QStringLiteral("TableCloth.bmp")));
        // The centre of the cloth stands for the skin's table colour.
        tableCentres.insert(cloth.pixel(cloth.width() / 2, cloth.height() / 2));
    }
    EXPECT_EQ(tableCentres.size(), 2u) << "the skins have their own colours";
    for (const res::SkinPicture& picture : res::Skin1Pictures()) {
        SCOPED_TRACE(picture.file);
        EXPECT_EQ(QImage(SkinFile("skin1", QString::fromUtf8(picture.file))).size(),
                  QSize(picture.width, picture.height));
    }
}

// Every file under a folder, by its path inside it, with its bytes.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
    // Keyed by the path relative to the folder, so that trees under different roots can be
    // compared entry by entry.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out, which the callers notice as a different count
        // or a missing path.
        if (file.open(QIODevice::ReadOnly)) files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

TEST(GeneratedSkins, ASecondRunDrawsTheSameBytes) {
    testing_support::TempDir dir;
    const QString resources = QString::fromStdString(dir.File("resources"));
    const QString skins = QString::fromStdString(dir.File("skins"));
    QProcess generator;
    // The second run draws into the temporary folder, so the built resources it is compared with
    // stay as they are.
    generator.start(QStringLiteral(WYD_ASSET_GENERATOR), {"--resources", resources, "--skins", skins});
    // Also false when the program could not be started. The exit code below means something only
    // once it has finished.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const auto first = FilesUnder(QStringLiteral(WYD_GENERATED_RESOURCES));
    const auto second = FilesUnder(resources);
    EXPECT_EQ(first.size(), res::ResourceTable().size() + 1);  // and resources.qrc
    // Equal counts, and every first path found again with equal bytes, prove that the second run
    // has no files of its own either.
    EXPECT_EQ(second.size(), first.size());
    // count() comes first so that at() is not reached for a missing path, where it would throw.
    for (const auto& [path, bytes] : first) EXPECT_TRUE(second.count(path) && second.at(path) == bytes) << path.toStdString();
    for (const char* skin : res::kSkinFolders) {
        const auto built = FilesUnder(kSkins + "/" + skin);
        const auto again = FilesUnder(skins + "/" + skin);
        EXPECT_EQ(again.size(), built.size());
        for (const auto& [path, bytes] : built)
            EXPECT_TRUE(again.count(path) && again.at(path) == bytes) << skin << "/" << path.toStdString();
    }
}

TEST(GeneratedSkins, WithoutTheChineseFontsNothingIsDrawn) {
    testing_support::TempDir dir;
    const std::string config = dir.File("fonts.conf");
    // A fontconfig setup that names a cache but no font folder, so the generator finds no
    // installed fonts.
    testing_support::WriteFile(config, "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir.File("cache") +
                                           "</cachedir></fontconfig>\n");
    QProcess generator;
    // Starts from the current environment, as the generator may need its other variables, and
    // changes it for the child process only.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Fontconfig reads this file in place of the system's own configuration.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), QString::fromStdString(config));
    generator.setProcessEnvironment(environment);
    const QString resources = QString::fromStdString(dir.File("resources"));
    generator.start(QStringLiteral(WYD_ASSET_GENERATOR),
                    {"--resources", resources, "--skins", QString::fromStdString(dir.File("skins"))});
    ASSERT_TRUE(generator.waitForFinished(60000));
    EXPECT_NE(generator.exitCode(), 0);
    // Looks for the reason too, since a nonzero exit code alone could come from another failure.
    EXPECT_TRUE(generator.readAllStandardError().contains("is not installed"));
    // The generator has to notice the missing fonts before it creates its output folder, so a
    // failed run leaves no half-drawn set behind.
    EXPECT_FALSE(QDir(resources).exists());
}

}  // namespace
