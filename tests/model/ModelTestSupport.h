#pragma once
// Shared set-up of the cabinet-model tests: fresh firm settings with a chipboard caption,
// so that defaults applied by the model objects can be told apart from empty values.
#include "model/FirmDedarSets.h"

#include <gtest/gtest.h>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        firm.Str_DSP = QStringLiteral("ДСП");
        firm.TolDSP = 16;
        firm.TolstDoorRazdv = 10;
    }
};
