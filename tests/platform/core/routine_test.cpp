// Routines: waits in game and real time, nesting, starting inside another routine, stopping.
#include <string>
#include <vector>

#include "platform/core/routine_scheduler.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Drives coroutines frame by frame and checks exactly when each one resumes. A test starts a
// routine on the host, which runs it up to its first suspension, and then advances the world with
// Step or RunFor. Routines leave their marks in the trace, in counters or in flags captured by
// reference, and the test compares these with the expected frame. The lambdas and the locals they
// capture must stay alive as long as the routine can still be resumed.
class Host final : public Behaviour {};

class RoutineTest : public testing::TestWorld {
protected:
  // Initialised after the TestWorld base, so the world exists before the object is created, and
  // each test gets its own host.
  Host& host = GameObject::Create("Host").AddComponent<Host>();
  std::vector<std::string> trace;
};

TEST_F(RoutineTest, RunsSynchronouslyUpToTheFirstSuspension) {
  auto r = [this]() -> Routine {
    trace.push_back("step 1");
    co_await NextFrame{};
    trace.push_back("step 2");
  };
  host.StartCoroutine(r());
  EXPECT_EQ(trace, (std::vector<std::string>{"step 1"}));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"step 1", "step 2"}));
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFrameWhereItsTimeHasAccumulated) {
  std::uint64_t resumedAt = 0;
  auto r = [&]() -> Routine {
    co_await WaitForSeconds{0.5f};
    resumedAt = Time::frameCount();
  };
  // Puts the start of the wait between frames 1 and 2, so the five frames of 0.1 s are frames 2 to
  // 6.
  Step(1, 0.1);  // frame 1
  host.StartCoroutine(r());
  for (int i = 0; i < 4; ++i) {
    Step(1, 0.1);
    EXPECT_EQ(resumedAt, 0u) << "resumed early, after " << i + 1 << " frames";
  }
  Step(1, 0.1);  // the fifth 0.1 s frame after the start: 0.5 s have passed
  EXPECT_EQ(resumedAt, 6u);
}

TEST_F(RoutineTest, RealtimeWaitRunsWhileTimeScaleIsZeroAndGameTimeWaitDoesNot) {
  bool real = false, game = false;
  auto realWait = [&]() -> Routine {
    co_await WaitForSecondsRealtime{0.2f};
    real = true;
  };
  auto gameWait = [&]() -> Routine {
    co_await WaitForSeconds{0.2f};
    game = true;
  };
  Time::SetTimeScale(0.0f);
  host.StartCoroutine(realWait());
  host.StartCoroutine(gameWait());
  // A full second of real time is well past the 0.2 s wait, while game time stands still.
  RunFor(1.0);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetTimeScale(1.0f);
  RunFor(0.3);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCallerInTheSameFrame) {
  // The name is taken by value so that the coroutine keeps its own copy; the argument is a
  // temporary that would be gone after the first suspension.
  auto inner = [this](std::string name, float seconds) -> Routine {
    trace.push_back(name + " begins");
    co_await WaitForSeconds{seconds};
    trace.push_back(name + " ends at frame " + std::to_string(Time::frameCount()));
  };
  auto outer = [&]() -> Routine {
    co_await inner("a", 0.1f);
    trace.push_back("between at frame " + std::to_string(Time::frameCount()));
    co_await inner("b", 0.1f);
    co_await Routine{};  // awaiting nothing goes straight on
    trace.push_back("outer done");
  };
  host.StartCoroutine(outer());
  // At 0.05 s a frame each 0.1 s wait takes two frames: "a" ends in frame 2, "b" begins in that
  // same frame and ends in frame 4.
  RunFor(0.5, 0.05);
  EXPECT_EQ(trace, (std::vector<std::string>{"a begins", "a ends at frame 2", "between at frame 2",
                                             "b begins", "b ends at frame 4", "outer done"}));
}

TEST_F(RoutineTest, ARoutineStartedInsideAnotherRunsAtOnceAndBothContinue) {
  auto child = [this]() -> Routine {
    trace.push_back("child 1");
    co_await NextFrame{};
    trace.push_back("child 2");
  };
  auto parent = [&]() -> Routine {
    co_await NextFrame{};
    trace.push_back("parent 1");
    host.StartCoroutine(child());
    trace.push_back("parent 2");
    co_await NextFrame{};
    trace.push_back("parent 3");
  };
  host.StartCoroutine(parent());
  Step();
  // "child 1" falls between the parent's two lines because StartCoroutine runs the child to its
  // first suspension before returning.
  EXPECT_EQ(trace, (std::vector<std::string>{"parent 1", "child 1", "parent 2"}));
  Step();
  EXPECT_EQ(trace.size(), 5u);
  // Both wait for the same frame; the parent, started first, resumes first.
  EXPECT_EQ(trace[3], "parent 3");
  EXPECT_EQ(trace[4], "child 2");
}

TEST_F(RoutineTest, StopByHandleStopAllAndStoppingItselfEndSilently) {
  int a = 0, b = 0;
  // The loop has no exit, so only a stop can end it. The counter is a reference and must outlive
  // the routine.
  auto count = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  Coroutine ha = host.StartCoroutine(count(a));
  host.StartCoroutine(count(b));
  Step();
  host.StopCoroutine(ha);
  Step(2);
  // The start counts 1 and the first Step 2, where a is stopped; b gets two more frames and
  // reaches 4.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  host.StopAllCoroutines();
  Step(2);
  EXPECT_EQ(b, 4);

  bool after = false;
  auto selfStop = [&]() -> Routine {
    co_await NextFrame{};
    // Called from inside a routine it stops: the routine must not be resumed from its next
    // suspension.
    host.StopAllCoroutines();
    co_await NextFrame{};
    after = true;
  };
  host.StartCoroutine(selfStop());
  Step(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineAlsoEndsTheOneItAwaits) {
  bool innerFinished = false;
  auto inner = [&]() -> Routine {
    co_await WaitForSeconds{0.1f};
    innerFinished = true;
  };
  auto outer = [&]() -> Routine { co_await inner(); };
  Coroutine h = host.StartCoroutine(outer());
  host.StopCoroutine(h);
  // Runs well past the inner 0.1 s wait, so an inner routine left behind would have had time to
  // finish.
  RunFor(0.5);
  EXPECT_FALSE(innerFinished);
}

TEST_F(RoutineTest, EndOfFrameAndWaitUntil) {
  bool flag = false;
  auto r = [&]() -> Routine {
    co_await WaitForEndOfFrame{};
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    // The condition captures the flag by reference, so it sees the change made between frames 2
    // and 3 and the routine resumes in frame 3.
    co_await WaitUntil{[&] { return flag; }};
    trace.push_back("until " + std::to_string(Time::frameCount()));
  };
  host.StartCoroutine(r());
  Step();
  Step();
  flag = true;
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"eof 1", "until 3"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsAndSaysSo) {
  host.gameObject().SetActive(false);
  bool ran = false;
  auto r = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // Calling r() only creates the routine; its body doesn't run until it is started, so a refused
  // start leaves ran false.
  EXPECT_FALSE(host.StartCoroutine(r()));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log().ContainsSubstring("Coroutine couldn't be started"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  auto r = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("missing object");
  };
  host.StartCoroutine(r());
  // The first frame resumes the routine, which throws; the second shows that the world keeps
  // stepping afterwards.
  Step(2);
  EXPECT_TRUE(log().Contains("Exception in routine: missing object"));
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace engine
