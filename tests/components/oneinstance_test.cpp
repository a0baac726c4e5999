// TOneInstance in design state: where it may be placed.

#include "components/oneinstance.h"

#include "vcl/forms.h"

#include <gtest/gtest.h>

namespace {

TEST(OneInstanceDesign, OnlyOnAFormAndOnlyOnce) {
    TComponent notAForm(nullptr);
    try {
        // The second argument asks for the design state, in which the constructor checks its
        // owner. A try block is used because the text of the exception is compared too.
        TOneInstance misplaced(&notAForm, true);
        ADD_FAILURE() << "placed on a component that is not a form";
    } catch (const TFormNotOwner& e) {
        EXPECT_EQ(e.Message(), "The owner of TOneInstance Component is not a TForm");
    }

    TForm form(Application);
    // This guard has to stay alive, as it is the one the second constructor must find on the form.
    TOneInstance first(&form, true);
    try {
        TOneInstance second(&form, true);
        ADD_FAILURE() << "a second guard on one form";
    } catch (const TDuplicateComponent& e) {
        EXPECT_EQ(e.Message(), "There is already a TOneInstance component on this Form");
    }
}

// The same two placements without the design flag are accepted.
TEST(OneInstanceDesign, AtRunTimeTheConstructorChecksNothing) {
    TComponent notAForm(nullptr);
    EXPECT_NO_THROW(TOneInstance guard(&notAForm));
    TForm form(Application);
    TOneInstance a(&form);
    EXPECT_NO_THROW(TOneInstance b(&form));
}

} // namespace
