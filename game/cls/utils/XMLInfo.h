#pragma once
// The remote configuration. Only Main::addXMLInfo starts it, and nothing in the game calls that, so
// its fields keep their defaults in every run; the downloads and the update notice arrive with the
// online services. Its first callback starts the cross-promotion wrapper.
#include "cls/Placeholder.h"
#include "runtime/display/DisplayObject.h"

namespace cls::utils {

class XMLInfo : public Placeholder {
  public:
    // MC is only kept.
    explicit XMLInfo(rt::DisplayObjectPtr MC, Callback initFirstFunction = {},
                     Callback initSecondFunction = {})
        : Placeholder("cls.utils::XMLInfo", {std::move(initFirstFunction), std::move(initSecondFunction)}),
          MC_(std::move(MC)) {}

    // Test switches of the main configuration document: the start-up information dump and the log
    // overlay's reveal gesture.
    inline static bool TEST_INFO_status = false;
    inline static bool TEST_TRACER_status = false;

  private:
    rt::DisplayObjectPtr MC_;
};

} // namespace cls::utils
