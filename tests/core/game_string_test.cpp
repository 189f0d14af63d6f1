/*
 * Tests GameString, a byte string that owns its buffer and whose capacity the tests check exactly.
 * Construction sizes the buffer to fit, Assign reuses it unless it is too small, and Append and
 * concatenation grow it to exactly what is needed. Copies get their own buffers, while moves hand
 * theirs over. The OutOfMemory fixture swaps gameStringAlloc and gameStringRealloc for hooks that
 * fail once a counter runs out, so each operation is seen to keep its old text when memory is
 * gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/core_state.h"
#include "core/game_string.h"

namespace {

// An n of 0 takes the whole text. A positive n copies at most n bytes into an n + 1 buffer even
// when the text is shorter, and a negative n gives an empty 1-byte buffer.
TEST(GameString, ConstructionSizesTheBuffer) {
    struct Case {
        const char* text;
        int n;
        size_t capacity;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, 0, 256, ""},        // null source: the empty default buffer
        {"abc", 0, 4, "abc"},         // whole text, exactly strlen + 1
        {"", 0, 1, ""},
        {"abcdef", 3, 4, "abc"},      // at most n bytes, exactly n + 1
        {"ab", 5, 6, "ab"},           // n beyond the text: still n + 1 bytes
        {"abc", -1, 1, ""},           // negative: empty in a 1-byte buffer
    };
    for (const Case& c : cases) {
        GameString s(c.text, c.n);
        EXPECT_EQ(s.Capacity(), c.capacity) << (c.text ? c.text : "(null)") << " n=" << c.n;
        EXPECT_STREQ(s.Text(), c.expected);
    }
    GameString empty;
    EXPECT_EQ(empty.Capacity(), GameString::kDefaultCapacity);
    EXPECT_EQ(empty.Length(), 0);
}

// The default 256-byte buffer already fits both texts, so it stays. The loop checks that every
// byte past the new terminator is zero, so nothing of the longer text remains.
TEST(GameString, AssignNeverShrinksAndClearsTheTail) {
    GameString s;
    s.Assign("a longer text here");
    s.Assign("abc");
    EXPECT_EQ(s.Capacity(), 256u);
    EXPECT_STREQ(s.Text(), "abc");
    for (size_t i = 3; i < s.Capacity(); ++i) ASSERT_EQ(s.Text()[i], '\0') << i;

    // 300 bytes do not fit in 256, so the buffer grows to exactly 300 + 1 = 301.
    std::string big(300, 'x');
    s.Assign(big.c_str());
    EXPECT_EQ(s.Capacity(), 301u);
    EXPECT_EQ(s.Length(), 300);

    // The count limits the copy to "hello", and the 301-byte buffer is kept because it is large
    // enough.
    s.Assign("hello world", 5);
    EXPECT_STREQ(s.Text(), "hello");
    EXPECT_EQ(s.Capacity(), 301u);
}

// "abc" has a 4-byte buffer; appending "defg" needs 3 + 4 + 1 = 8, and then two bytes of "xyz"
// need 10.
TEST(GameString, AppendGrowsToExactlyWhatIsNeeded) {
    GameString s("abc");
    s.Append("defg");
    EXPECT_STREQ(s.Text(), "abcdefg");
    EXPECT_EQ(s.Capacity(), 8u);
    s.Append("xyz", 2);
    EXPECT_STREQ(s.Text(), "abcdefgxy");
    EXPECT_EQ(s.Capacity(), 10u);
    s.Append(nullptr);
    EXPECT_STREQ(s.Text(), "abcdefgxy");
    s.AppendNumber(-42);
    EXPECT_STREQ(s.Text(), "abcdefgxy-42");
    // Appending the string to itself must survive the reallocation.
    GameString t("ab");
    // t.Text() points into t's own buffer, which the append may reallocate while still reading
    // from it.
    t.Append(t.Text());
    EXPECT_STREQ(t.Text(), "abab");
}

// An empty or null operand on either side yields a copy of the other. Every result fits its text
// exactly, so "path\\data" (9 bytes) gets 10.
TEST(GameString, ConcatenationGivesExactBuffers) {
    GameString s("path");
    struct Case {
        GameString result;
        const char* expected;
    };
    Case cases[] = {
        {s + "", "path"},
        {s + static_cast<const char*>(nullptr), "path"},
        {"" + s, "path"},
        {static_cast<const char*>(nullptr) + s, "path"},
        {s + "\\data", "path\\data"},
        {"\\save" + s, "\\savepath"},
        {s + GameString("/x"), "path/x"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.result.Text(), c.expected);
        EXPECT_EQ(c.result.Capacity(), std::strlen(c.expected) + 1) << c.expected;
    }
}

// Positions are bytes, and a negative start clips the range. For example, {-2, 4} covers -2..1 and
// keeps "01", while {-5, 4} ends before 0 and is empty. A start at or past the end, or a count of
// zero or less, gives "".
TEST(GameString, SubstringCountsBytes) {
    GameString s("0123456789");
    struct Case {
        int pos;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {0, 3, "012"},  {7, 10, "789"}, {-2, 4, "01"}, {-5, 4, ""},
        {3, 0, ""},     {3, -1, ""},    {10, 1, ""},   {11, 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(s.Substring(c.pos, c.count).Text(), c.expected) << c.pos << "," << c.count;
    }
    EXPECT_STREQ(GameString("").Substring(0, 5).Text(), "");
}

// "shared?" is 7 bytes, so b's copy gets 8. "no" fits, so b stays at 8, and a is untouched.
// Copying with a count of 3 gives "sha" in 4 bytes.
TEST(GameString, CopiesOwnTheirBuffers) {
    GameString a("shared?");
    GameString b(a);
    b.Assign("no");
    EXPECT_STREQ(a.Text(), "shared?");
    EXPECT_EQ(b.Capacity(), 8u);
    GameString c(a, 3);
    EXPECT_STREQ(c.Text(), "sha");
    EXPECT_EQ(c.Capacity(), 4u);
}

TEST(GameString, CopyAssignmentKeepsItsOwnBuffer) {
    GameString a;                       // 256 bytes
    GameString b("a text of some length");
    a = b;
    EXPECT_STREQ(a.Text(), "a text of some length");
    EXPECT_EQ(a.Capacity(), GameString::kDefaultCapacity);   // room enough: never shrinks
    EXPECT_NE(a.Text(), b.Text());
    b.Assign("changed");
    EXPECT_STREQ(a.Text(), "a text of some length");

    GameString& same = a;
    a = same;                           // assigning itself changes nothing
    EXPECT_STREQ(a.Text(), "a text of some length");
    EXPECT_EQ(a.Capacity(), GameString::kDefaultCapacity);
}

// The moved-to string takes the very same pointer, and the moved-from one is left empty but
// usable.
TEST(GameString, MovesHandTheBufferOver) {
    GameString a("moved text");
    const char* buffer = a.Text();
    GameString b(std::move(a));
    EXPECT_EQ(b.Text(), buffer);
    EXPECT_STREQ(a.Text(), "");         // a moved-from string reads as empty...
    EXPECT_EQ(a.Length(), 0);
    a.Assign("again");                  // ...and can be used again
    EXPECT_STREQ(a.Text(), "again");

    GameString c("old buffer, freed by the move");
    c = std::move(b);
    EXPECT_EQ(c.Text(), buffer);
    EXPECT_STREQ(b.Text(), "");
    GameString& same = c;
    c = std::move(same);                // moving onto itself keeps the text
    EXPECT_STREQ(c.Text(), "moved text");
}

// Memory running out leaves strings as they were (or empty), never broken.
int allocationsLeft = 0;
// Each call counts down allocationsLeft. Once it reaches zero, every call returns null, and calloc
// keeps successful buffers zero-filled.
void* FailingAlloc(size_t size) { return allocationsLeft-- > 0 ? std::calloc(size, 1) : nullptr; }
void* FailingRealloc(void* p, size_t size) { return allocationsLeft-- > 0 ? std::realloc(p, size) : nullptr; }

class OutOfMemory : public ::testing::Test {
protected:
    // The hooks are globals, so TearDown puts the saved ones back for the tests that run later.
    void SetUp() override {
        savedAlloc = gameStringAlloc;
        savedRealloc = gameStringRealloc;
        gameStringAlloc = FailingAlloc;
        gameStringRealloc = FailingRealloc;
    }
    void TearDown() override {
        gameStringAlloc = savedAlloc;
        gameStringRealloc = savedRealloc;
    }
    void* (*savedAlloc)(size_t) = nullptr;
    void* (*savedRealloc)(void*, size_t) = nullptr;
};

TEST_F(OutOfMemory, OperationsKeepTheOldText) {
    // One allocation is allowed so that s can be built, and then every allocation fails. Reserve
    // reports 0, and Assign and Append leave "abc" as it was.
    allocationsLeft = 1;
    GameString s("abc");
    allocationsLeft = 0;
    EXPECT_EQ(s.Reserve(100), 0);
    s.Assign("a text longer than the buffer");
    EXPECT_STREQ(s.Text(), "abc");
    s.Append("defgh");
    EXPECT_STREQ(s.Text(), "abc");
    GameString sum = s + "x";   // the scratch buffer fails: an empty result
    EXPECT_STREQ(sum.Text(), "");
    GameString nothing("xyz");  // even the copy fails: a null buffer that reads as empty
    EXPECT_STREQ(nothing.Text(), "");
    EXPECT_EQ(nothing.Length(), 0);
}

}  // namespace
