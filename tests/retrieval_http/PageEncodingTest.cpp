#include "retrieval/PageEncoding.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {
}
}
