#pragma once
// The device link's command layer on COM2, polling its port every 5 ms, over a device fixture `Base`
// whose state holds the link's session (`linkSession()`): made after that state, gone before it.
#include "conelink/ComForm.h"

#include <memory>

namespace testsupport {

template <class Base>
class ComFormFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        form = std::make_unique<conelink::TCOMForm>(this->linkSession());
        form->CommPortDriver.setPollingDelay(5);
        form->CommPortDriver.setPort(2);
    }
    void TearDown() override {
        form.reset();
        Base::TearDown();
    }

    std::unique_ptr<conelink::TCOMForm> form;
};

}  // namespace testsupport
