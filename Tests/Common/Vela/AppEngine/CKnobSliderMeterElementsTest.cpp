#include "Vela/AppEngine/CKnobSliderMeterElements.h"

#include "SkinWindowTest.h"
#include "Vela/AppEngine/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::Testing::CSkinWindowTest;

using CKnobSliderMeterElementsTest = CSkinWindowTest;

TEST_F(CKnobSliderMeterElementsTest, PreParsingReferencesTheKnobsParameterOnly)
{
    Vela::AppEngine::CSkinModelExposure* const exposure =
        m_Window->PreParseSkin(WriteSkin("<SKIN><IMAGE_PARAM_KNOB param_id='dsp.input3' id='knob1'/>"
                                         "<IMAGE_PARAM_SLIDER param_id='dsp.input4'/></SKIN>")
                                   .c_str());
    ASSERT_NE(nullptr, exposure);
    EXPECT_TRUE(exposure->IsReferenced("dsp.input3"));
    // Nothing else of the element is a reference, and the slider is not built yet.
    EXPECT_FALSE(exposure->IsReferenced("knob1"));
    EXPECT_FALSE(exposure->IsReferenced("dsp.input4"));
}
}
}
