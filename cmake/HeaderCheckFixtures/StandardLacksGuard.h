// header check: Standard, fails with "redefinition"
#include <vector>

struct FixtureUnguarded
{
    std::vector<int> values;
};
