// The precompiled header of the test programs: the program's common headers, GoogleTest and
// the test helpers' Qt headers (see dedar_use_pch in cmake/Dedar.cmake).
#include "DedarPch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
