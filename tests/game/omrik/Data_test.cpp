// The framework's data helper over a local store in a scratch folder.
#include "omrik/wit/data/DataManager.h"

#include "runtime/store/Store.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

namespace omriktest {
namespace {

using omrik::wit::data::DataManager;
using omrik::wit::data::DataValue;

// gtest makes a new fixture object for each test, so each starts on its own ScratchDir. TearDown
// sets the store folder back to an empty path while that directory still exists, since the members
// are destroyed only after it has run.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override { rt::Store::setFolder(folder.path()); }
    void TearDown() override { rt::Store::setFolder({}); }
    testsupport::ScratchDir folder{"omrik-data"};
    testsupport::LogCatcher log;
};

TEST_F(DataTest, SavedValuesComeBackAndOnlyAMissingOneTakesTheDefault) {
    DataManager data("kitstate");
    EXPECT_TRUE(data.saveData("seen", false));
    EXPECT_TRUE(data.saveData("name", std::string("Ana")));
    // A stored false comes back as a value of its own, distinct from the nullopt that stands for a
    // missing key.
    EXPECT_EQ(data.loadData("seen"), DataValue(false));
    EXPECT_EQ(data.loadData("name"), DataValue(std::string("Ana")));
    EXPECT_EQ(data.loadData("nothing"), std::nullopt);

    EXPECT_EQ(data.initData("seen", true), DataValue(false)) << "a stored false stays false";
    EXPECT_EQ(data.initData("fresh", true), DataValue(true));
    EXPECT_EQ(DataManager("kitstate").loadData("fresh"), DataValue(true)) << "stored and flushed";

    // The object to refresh is taken by const reference: only what is stored can go wrong.
    EXPECT_TRUE(data.saveAndRefresh("name", std::any(5), std::string("Ion")));
    // Read once past the manager, as plain text in the store, and once through it, so the two have
    // to agree.
    EXPECT_EQ(rt::Store::open("kitstate")->getText("name"), "Ion");
    EXPECT_EQ(data.loadData("name"), DataValue(std::string("Ion")));
}

TEST_F(DataTest, AStoreNameTheRuntimeRefusesStoresNothing) {
    DataManager data("../outside");
    EXPECT_FALSE(data.saveData("x", true));
    EXPECT_FALSE(data.saveAndRefresh("x", std::any(), true));
    EXPECT_EQ(data.loadData("x"), std::nullopt);
    // The default is not handed back when it can't be stored: the result is nullopt, not true.
    EXPECT_EQ(data.initData("x", true), std::nullopt);
    EXPECT_FALSE(log.lines.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace omriktest
