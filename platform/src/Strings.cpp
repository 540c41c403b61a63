#include "platform/Strings.h"

#include <QString>

namespace platform {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }
bool isBlankButTab(char c) { return c == '\b' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

template <class Drop>
std::string_view trimmedOf(std::string_view text, Drop drop) {
    while (!text.empty() && drop(text.front())) text.remove_prefix(1);
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view trimmedView(std::string_view text) { return trimmedOf(text, isBlank); }

std::string trimmed(std::string_view text) { return std::string(trimmedView(text)); }

std::string_view trimBlanks(std::string_view text) { return trimmedOf(text, isBlankOrLineEnd); }

std::string_view trimmedSpaceTab(std::string_view text) { return trimmedOf(text, isSpaceOrTab); }

std::string_view trimmedKeepingTabs(std::string_view text) { return trimmedOf(text, isBlankButTab); }

QString withoutLeading(const QString& text, QChar ch) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ch) ++i;
    return text.mid(i);
}

QString withoutTrailing(const QString& text, QChar ch) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ch) --n;
    return text.left(n);
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace platform
