// Heavy headers shared by the test executables.
#pragma once
#ifdef __cplusplus
#include "keld_pch.h"
#include <QtTest/QTest>
#endif
