# ctest labels, so the edit loop can run the quick tests alone (`ctest --preset dev -L fast`):
#   window  the game executable or a real window;
#   soak    long random play, many whole runs, killed writers, property sweeps;
#   play    the real scenes: every suite of a test file that uses the play harness, and the slower scene
#           and picture checks named here;
#   fast    the rest.
# A name is a suite (every test and every instance of it) or one test (Suite.Test).
set(TEST_LABEL_window WindowSmokeTest SdlWindowTest SdlWindowOnXTest CommandLineTest SaveAtExitTest WindowRunTest)
set(TEST_LABEL_soak RobustnessTest ManyRunsTest SaveFileCrashTest WordGridPropertyTest
    SaveWriterTest.ASaveKilledOnItsThreadLeavesTheOldOrTheNewFile
    SequenceGameTest.TheMiscTopicKeepsShapesFromComingTwiceInARowAboveTheEasiestLevel
    SequenceGameTest.DistractorsNeverShowAPatternItemEvenFromThePictureListWithRepeats
    ArithmeticGameTest.SeededChainsStayInRangeAndCarryEachResultIntoTheNextLeft
    WordGridPuzzleTest.ASearchThatFailsAtItsDifficultyFallsBackToFewerWords)
set(TEST_LABEL_play StickerBookTest StickerBookEntranceTest StickerBookPlayTest StickerBookStripTest StickerDragTest
    SecondThirdCharactersTest ReactionSheetsTest TobbleClipsTest CharacterPictureTest ClosetSceneTest PlayerJourney AssetPackTest
    TracingGameTest.TheSolverTracesEveryFigureOfEveryTopicToItsEnd WordSearchGameTest.DragScripts
    FindGoalTest.TheMiscTopicRotatesThroughTheStoredKind)

file(GLOB_RECURSE label_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
list(FILTER label_sources EXCLUDE REGEX "/tests/support/")
foreach(src ${label_sources})
  file(READ ${src} text)
  if(text MATCHES "PlayHarness")
    string(REGEX MATCHALL "TEST(_F|_P)?\\([ \n]*[A-Za-z0-9_]+" found "${text}")
    foreach(m ${found})
      string(REGEX REPLACE "^TEST(_F|_P)?\\([ \n]*" "" suite "${m}")
      list(APPEND TEST_LABEL_play ${suite})
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES TEST_LABEL_play)

# gtest filter patterns of names: a suite and its instances, or a test and its instances.
function(test_label_patterns out)
  set(patterns)
  foreach(name ${ARGN})
    if(name MATCHES "\\.")
      list(APPEND patterns "${name}" "${name}/*" "*/${name}" "*/${name}/*")
    else()
      list(APPEND patterns "${name}.*" "*/${name}.*")
    endif()
  endforeach()
  list(JOIN patterns ":" joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

test_label_patterns(window_patterns ${TEST_LABEL_window})
test_label_patterns(soak_patterns ${TEST_LABEL_soak})
test_label_patterns(play_patterns ${TEST_LABEL_play})
# Each test gets one label: the first list that names it, in the order window, soak, play.
gtest_discover_tests(tests TEST_FILTER "${window_patterns}" DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 600 LABELS window)
gtest_discover_tests(tests TEST_FILTER "${soak_patterns}-${window_patterns}" DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 900 LABELS soak)
gtest_discover_tests(tests TEST_FILTER "${play_patterns}-${window_patterns}:${soak_patterns}" DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 600 LABELS play)
gtest_discover_tests(tests TEST_FILTER "-${window_patterns}:${soak_patterns}:${play_patterns}" DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 600 LABELS fast)
