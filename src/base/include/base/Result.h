#pragma once

#include <utility>
#include <variant>

namespace zorvel {

// An operation's value or its failure, handed back rather than thrown: files, scripts, requests,
// service replies and the session entry answer this way. Its observers are std::expected's, which the
// language level in use does not have yet.
template <class T, class E> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    // Only when has_value().
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    // Only when !has_value().
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// The value of an operation whose success is all it gives back.
struct Done {};

} // namespace zorvel
