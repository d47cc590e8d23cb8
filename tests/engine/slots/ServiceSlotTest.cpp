#include "engine/slots/ServiceSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// A service whose neutral answer is 0 and says once that it stands in.
class Answers : public ServiceSlot<Answers> {
 public:
  virtual ~Answers() = default;
  virtual int answer() {
    standingIn("Answers");
    return 0;
  }
};

class Fixed : public Answers {
 public:
  explicit Fixed(int value) : value(value) {}
  int answer() override { return value; }
  int value;
};

// An abstract service whose neutral form is one of its own.
class Source : public ServiceSlot<Source> {
 public:
  virtual ~Source() = default;
  virtual std::string name() = 0;
  static Source& fallback();
};

class NamedSource : public Source {
 public:
  explicit NamedSource(std::string name) : name_(std::move(name)) {}
  std::string name() override { return name_; }

 private:
  std::string name_;
};

Source& Source::fallback() {
  // A function-local static is built on first use and lives on, so the returned reference stays
  // valid.
  static NamedSource device("device");
  return device;
}

TEST(ServiceSlotTest, AHandleInstallsUntilItGoesAndAnEmptySlotAnswersNeutrallyLoggingOnce) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  EXPECT_EQ(Answers::current().answer(), 0);
  EXPECT_EQ(Answers::ifInstalled(), nullptr);
  {
    Fixed seven(7);
    // Declared after the service, so it is destroyed first and the slot is empty before the
    // service goes.
    const SlotHandle handle = Answers::install(seven);
    EXPECT_TRUE(handle);
    EXPECT_EQ(Answers::current().answer(), 7);
    EXPECT_EQ(Answers::ifInstalled(), &seven);
  }
  EXPECT_EQ(Answers::current().answer(), 0);
  EXPECT_EQ(Answers::ifInstalled(), nullptr);
  // The empty slot answered twice, before and after the installation, but the line is logged once.
  EXPECT_EQ(log.count("[Answers] Not installed"), 1u);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

TEST(ServiceSlotTest, ALaterInstallWinsAndTheEarlierHandleCannotEmptyTheSlot) {
  Fixed first(1);
  Fixed second(2);
  SlotHandle earlier = Answers::install(first);
  SlotHandle later = Answers::install(second);
  earlier.reset();
  EXPECT_EQ(Answers::current().answer(), 2);
  later.reset();
  EXPECT_EQ(Answers::ifInstalled(), nullptr);

  // The same service installed twice: only the later handle stands for the installation.
  SlotHandle once = Answers::install(first);
  SlotHandle twice = Answers::install(first);
  // Both handles refer to the same service, so comparing service addresses would wrongly empty the
  // slot here; a handle has to know its own installation.
  once.reset();
  EXPECT_EQ(Answers::ifInstalled(), &first);
  twice.reset();
  EXPECT_EQ(Answers::ifInstalled(), nullptr);
}

TEST(ServiceSlotTest, AMovedHandleKeepsTheInstallationAndTheMovedFromOneIsEmpty) {
  Fixed three(3);
  SlotHandle kept;
  {
    SlotHandle handle = Answers::install(three);
    kept = std::move(handle);
    EXPECT_FALSE(handle);  // NOLINT(bugprone-use-after-move): a moved handle is empty by design
  }
  EXPECT_EQ(Answers::current().answer(), 3);
  Fixed four(4);
  // The new service is installed before the assignment releases the old handle. That release must
  // leave the newer installation alone.
  kept = Answers::install(four);
  EXPECT_EQ(Answers::current().answer(), 4);
  // Assigning an empty handle releases the one held, just as reset does.
  kept = SlotHandle();
  EXPECT_EQ(Answers::ifInstalled(), nullptr);
}

TEST(ServiceSlotTest, AServiceWithAFallbackAnswersWithItWhenNothingIsInstalled) {
  EXPECT_EQ(Source::current().name(), "device");
  NamedSource test("test");
  {
    const SlotHandle handle = Source::install(test);
    EXPECT_EQ(Source::current().name(), "test");
  }
  EXPECT_EQ(Source::current().name(), "device");
}

}  // namespace
}  // namespace carom
