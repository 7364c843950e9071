#pragma once

namespace zorvel {

// Sets a flag for the length of a scope and clears it however the scope is left, so that an
// error dropped at the dispatch boundary never leaves a guard such as TickBusy stuck.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

} // namespace zorvel
