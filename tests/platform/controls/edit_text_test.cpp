// The edit control's text and selection, rule by rule: typing, erasing, EM_SETSEL, the arrows, the limit.
// Sources: documented behaviour of the EDIT class's text and selection (EM_SETSEL, EM_LIMITTEXT, the keys), unless a
// row says otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/edit_text.h"
#include "core/utf.h"

namespace {

using ppc::controls::EditText;

struct Case {
    const char* what;
    std::u16string start;  // the text, caret at its start
    std::function<void(EditText&)> act;
    std::u16string text;
    std::size_t anchor;
    std::size_t caret;
    bool changed;  // what the last edit answered
};

TEST(EditText, EachRuleOnItsOwn) {
    bool changed = false;
    auto edit = [&changed](std::function<bool(EditText&)> step) {
        return [step, &changed](EditText& model) { changed = step(model); };
    };
    auto then = [](std::function<void(EditText&)> first, std::function<void(EditText&)> second) {
        return [first, second](EditText& model) {
            first(model);
            second(model);
        };
    };
    auto select = [](long start, long end) { return [=](EditText& model) { model.select(start, end); }; };
    auto type = [&](std::u16string text) { return edit([text](EditText& m) { return m.replaceSelection(text); }); };
    const Case cases[] = {
        {"typing into nothing", u"", type(u"7"), u"7", 1, 1, true},
        {"typing at the caret", u"45", then(select(1, 1), type(u"x")), u"4x5", 2, 2, true},
        {"typing replaces the selection", u"quarante", then(select(0, -1), type(u"8")), u"8", 1, 1, true},
        {"EM_SETSEL 0, -1 selects all", u"abc", select(0, -1), u"abc", 0, 3, false},
        {"a start of -1 only removes the selection", u"abc", then(select(0, 2), select(-1, 0)), u"abc", 2, 2, false},
        {"a backward selection keeps its caret at the end given", u"abcdef", select(5, 2), u"abcdef", 5, 2, false},
        {"positions past the end stop at it", u"abc", select(100, 200), u"abc", 3, 3, false},
        {"backspace at the start changes nothing", u"abc", edit([](EditText& m) { return m.eraseBackward(); }), u"abc",
         0, 0, false},
        {"backspace erases the character before", u"abc",
         then(select(2, 2), edit([](EditText& m) { return m.eraseBackward(); })), u"ac", 1, 1, true},
        {"backspace erases the selection", u"abcd",
         then(select(1, 3), edit([](EditText& m) { return m.eraseBackward(); })), u"ad", 1, 1, true},
        {"delete at the end changes nothing", u"ab",
         then(select(2, 2), edit([](EditText& m) { return m.eraseForward(); })), u"ab", 2, 2, false},
        {"delete erases the character after", u"ab", edit([](EditText& m) { return m.eraseForward(); }), u"b", 0, 0,
         true},
        {"left collapses a selection to its start", u"abcd", then(select(1, 3), [](EditText& m) { m.left(false); }),
         u"abcd", 1, 1, false},
        {"right collapses a selection to its end", u"abcd", then(select(3, 1), [](EditText& m) { m.right(false); }),
         u"abcd", 3, 3, false},
        {"shift-left grows the selection", u"abcd", then(select(2, 2), [](EditText& m) { m.left(true); }), u"abcd", 2,
         1, false},
        {"right stops at the end", u"a", then(select(1, 1), [](EditText& m) { m.right(false); }), u"a", 1, 1, false},
        {"the limit cuts what is typed", u"ab",
         then([](EditText& m) { m.setLimit(3); }, then(select(2, 2), type(u"cde"))), u"abc", 3, 3, true},
        {"at the limit nothing more goes in", u"abc", then([](EditText& m) { m.setLimit(3); }, type(u"x")), u"abc", 0,
         0, false},
        {"a replaced selection makes room under the limit", u"abc",
         then([](EditText& m) { m.setLimit(3); }, then(select(0, 1), type(u"x"))), u"xbc", 1, 1, true},
    };
    for (const Case& c : cases) {
        EditText model;
        model.setText(c.start);
        changed = false;
        c.act(model);
        EXPECT_EQ(ppc::toUtf8(model.text()), ppc::toUtf8(c.text)) << c.what;
        EXPECT_EQ(model.anchor(), c.anchor) << c.what;
        EXPECT_EQ(model.caret(), c.caret) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
    }
}

TEST(EditText, TheLimitsDefaultAndLargest) {
    EditText model;
    EXPECT_EQ(model.limit(), 30000u);
    model.setLimit(0);
    EXPECT_EQ(model.limit(), 0x7FFFFFFEu);
    model.setText(u"longer than the limit");
    model.setLimit(4);
    EXPECT_EQ(model.text(), u"longer than the limit") << "text already there stays";
}

}  // namespace
