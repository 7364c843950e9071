#pragma once

namespace zorvel::test {

// While one lives, errors dropped at the dispatch boundary are part of what the test checks:
// they are counted. Any other dropped error fails the test that dropped it.
class ExpectDroppedErrors {
public:
    ExpectDroppedErrors();
    ~ExpectDroppedErrors();
    ExpectDroppedErrors(const ExpectDroppedErrors&) = delete;
    ExpectDroppedErrors& operator=(const ExpectDroppedErrors&) = delete;

    int Count() const { return count_; }

private:
    friend struct DroppedErrorCounter;
    int count_ = 0;
    ExpectDroppedErrors* inForceBefore_;
};

} // namespace zorvel::test
