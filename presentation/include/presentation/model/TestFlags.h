#pragma once
// The flags of the loaded test: per flag its code, the depth of the sample it belongs to and its text.
#include <string>
#include <vector>

namespace presentation {

struct TestFlag {
    std::string Code;
    double Depth = 0;
    std::string Text;
};

using TestFlagList = std::vector<TestFlag>;

}  // namespace presentation
