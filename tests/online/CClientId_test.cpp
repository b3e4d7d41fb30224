#include "online/CClientId.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include <set>
#include <string>

#include "engine/kivRandom.h"
#include "platform/DurableFile.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/KeptState.h"

namespace kivtest {
namespace {

class ClientIdTest : public OnlineTest {
    kivtest::KeptRandom keptRandom;
};

bool HasUuidV4Layout(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (id[i] == '-')) return false;
        if (!dash && !((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f'))) return false;
    }
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

std::string FileText(const std::string& path) {
    auto bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST_F(ClientIdTest, MadeIdsHaveTheVersionFourLayoutAndLeaveTheGameGeneratorAlone) {
    kivRandom::Seed(77);
    const int expectedNext = kivRandom::Next();
    kivRandom::Seed(77);
    std::set<std::string> ids;
    std::set<char> variants;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = CClientId::Make();
        ASSERT_TRUE(HasUuidV4Layout(id)) << id;
        variants.insert(id[19]);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2000u);
    EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));
    EXPECT_EQ(kivRandom::Next(), expectedNext);
}

TEST_F(ClientIdTest, FirstUseWritesThe36CharactersPrivately) {
    const std::string id = CClientId::Get();
    EXPECT_TRUE(HasUuidV4Layout(id)) << id;
    const std::string path = CClientId::GetFilePath();
    EXPECT_EQ(FileText(path), id);  // no line break after it
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CClientId::Reset();
    EXPECT_EQ(CClientId::Get(), id);  // read back, not made again
}

TEST_F(ClientIdTest, ReadsTheFirstLineAndReplacesWhatIsNotAnId) {
    const std::string seventy = std::string(35, 'a') + std::string(35, 'B');
    struct Case {
        std::string file;
        std::string expected;  // "" for a newly made id
    };
    const Case cases[] = {
        {"kept-id_1.2", "kept-id_1.2"},
        {"crlf-id\r\nsecond line", "crlf-id"},
        {"lf-id\n", "lf-id"},
        {seventy + "\n", seventy.substr(0, 63)},
        {"", ""},
        {"has space", ""},
        {"../../etc/passwd", ""},
        {"id&platform=Mac", ""},
    };
    for (const Case& c : cases) {
        CClientId::Reset();
        ASSERT_TRUE(WriteText(CClientId::GetFilePath(), c.file));
        const std::string id = CClientId::Get();
        if (c.expected.empty()) {
            EXPECT_TRUE(HasUuidV4Layout(id)) << c.file;
            EXPECT_EQ(FileText(CClientId::GetFilePath()), id) << c.file;
        } else {
            EXPECT_EQ(id, c.expected) << c.file;
        }
    }
}

TEST_F(ClientIdTest, SetRewritesTheFileAndRefusesMalformedIds) {
    const std::string first = CClientId::Get();
    EXPECT_TRUE(CClientId::Set("from-service.7"));
    EXPECT_EQ(CClientId::Get(), "from-service.7");
    EXPECT_EQ(FileText(CClientId::GetFilePath()), "from-service.7");
    for (const std::string& bad : {std::string(), std::string(64, 'a'), std::string("a/b"), std::string("a\nb")}) {
        EXPECT_FALSE(CClientId::Set(bad)) << bad;
        EXPECT_EQ(CClientId::Get(), "from-service.7");
    }
    EXPECT_NE(first, CClientId::Get());
}

// A wc.dat that is there but cannot be read is not replaced: this run uses an id of its
// own, and neither making it nor a login reply's id writes over the file. (Permission
// is denied through the file seam: the tests may run as root.)
TEST_F(ClientIdTest, AnUnreadableFileIsNeverWrittenOver) {
    ASSERT_TRUE(WriteText(CClientId::GetFilePath(), "kept-id"));
    const std::string path = CClientId::GetFilePath();
    {
        kivtest::ScopedFileFault unreadable([&path](platform::DurableStep s, const std::string& p) {
            return s == platform::DurableStep::Read && p == path ? EACCES : 0;
        });
        CClientId::Reset();
        const std::string id = CClientId::Get();
        EXPECT_TRUE(HasUuidV4Layout(id)) << id;
        EXPECT_TRUE(CClientId::Set("from-service.8"));
        EXPECT_EQ(CClientId::Get(), "from-service.8");
    }
    EXPECT_EQ(FileText(path), "kept-id");
    CClientId::Reset();
    EXPECT_EQ(CClientId::Get(), "kept-id");
}

// A FIFO at wc.dat is a file that cannot be read: it never holds up the login, this run
// uses an id of its own, and the FIFO stays where it is.
TEST_F(ClientIdTest, AFifoInPlaceOfTheFileHoldsNothingUp) {
    const std::string path = CClientId::GetFilePath();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CClientId::Reset();
    std::string id;
    EXPECT_TRUE(EndsWithoutWaitingOn(path, [&id] {
        id = CClientId::Get();
        CClientId::Set("from-service.9");
    }));
    EXPECT_TRUE(HasUuidV4Layout(id)) << id;
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::remove(path.c_str());
}

}  // namespace kivtest
