/*
 * Checks that libraries are loaded at run time and their functions bound by name, and that a
 * failure gives nothing plus a reason instead of a half-usable object. The last test asks the same
 * of the curl and mixer function tables.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/curl_api.h"
#include "platform/mixer_api.h"

namespace {

using platform::SharedLibrary;

TEST(SharedLibrary, AMissingLibraryIsNothingWithTheLoadersReason) {
  std::string why;
  EXPECT_FALSE(SharedLibrary::open("libwordpic-no-such-library.so.7", &why));
  EXPECT_NE(why.find("libwordpic-no-such-library.so.7"), std::string::npos) << why;
}

TEST(SharedLibrary, BindsTheFunctionsALibraryHasAndNoOthers) {
  const auto libm = SharedLibrary::open("libm.so.6");
  ASSERT_TRUE(libm);
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libm->bind("cos", cosine));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  // Starts out pointing at a real function, so the null check below shows that a failed bind
  // clears the pointer instead of leaving an old address in it.
  double (*missing)(double) = &std::sqrt;
  EXPECT_FALSE(libm->bind("wordpic_not_a_function", missing));
  EXPECT_EQ(missing, nullptr);
}

// The packages the game is installed with carry both; every function the game calls is found.
TEST(SharedLibrary, TheNetworkAndSoundLibrariesLoadWhole) {
  const platform::CurlApi* curl = platform::curlApi();
  ASSERT_NE(curl, nullptr);
  EXPECT_NE(curl->multiPoll, nullptr);
  EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
  const platform::MixerApi* mixer = platform::mixerApi();
  ASSERT_NE(mixer, nullptr);
  EXPECT_NE(mixer->playingMusic, nullptr);
}

}  // namespace
