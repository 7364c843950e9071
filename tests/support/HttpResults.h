#pragma once

#include "http/HttpPort.h"

#include <gtest/gtest.h>
#include <optional>

namespace zorvel::test {

// The answer of a request that should have gone through; a failure fails the test, with the
// client's words, and gives an empty answer.
inline HttpResponse Answered(HttpResult<HttpResponse> result) {
    if (!result) {
        ADD_FAILURE() << "the request failed: " << result.error().Message();
        return {};
    }
    return std::move(*result);
}

// The failure of a request that should have failed; an answer fails the test, with `context`.
inline std::optional<HttpError> Failed(const HttpResult<HttpResponse>& result,
                                       const testing::Message& context = {}) {
    if (result) {
        ADD_FAILURE() << context << ": the request went through, status " << result->status;
        return std::nullopt;
    }
    return result.error();
}

} // namespace zorvel::test
