#pragma once
// Table cases of parameterised tests shown by their own words: the test's name and the "GetParam() ="
// line of a listing or a failure give the case's `what` (or `name`), never an index or a dump of its bytes.
// A test file brings PrintTo into the namespace of its case types (`using gdtest::PrintTo;`) and names its
// suite's tests with gdtest::CaseName().
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace gdtest {

template <class P>
concept DescribedCase = requires(const P& p) { p.what; } || requires(const P& p) { p.name; };

template <DescribedCase P>
std::string case_words(const P& p) {
    if constexpr (requires { p.what; }) return std::string(p.what);
    else return std::string(p.name);
}

template <DescribedCase P>
void PrintTo(const P& p, std::ostream* os) {
    *os << '"' << case_words(p) << '"';
}

// A test name from the words: letters and digits kept, the rest as '_', the index added so that two cases
// of like words stay apart.
inline std::string test_name(const std::string& words, size_t index) {
    std::string out;
    for (const char c : words) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out + "_" + std::to_string(index);
}

struct CaseName {
    template <DescribedCase P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return test_name(case_words(info.param), info.index);
    }
};

}  // namespace gdtest
