#pragma once

#include <gtest/gtest.h>
#include <string>

namespace zorvel::test {

// Names each row of a TEST_P table after the row's `name`, so that a failure says which row and
// every row runs whatever the others do.
struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};

} // namespace zorvel::test
