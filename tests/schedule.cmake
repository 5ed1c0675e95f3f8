# Read by ctest after the tests the test binaries list. The generator's
# run-to-run tests wait for its fresh run (GenFresh.Generate). The longest
# tests start first, so that none of them starts last and leaves the other
# cores idle: their cost is the seconds each took under the sanitizers. ctest
# goes by its own times once it has run the tests in this build folder.
set_tests_properties(GenPictures.GeneratorOutputIsByteIdenticalFromRunToRun
  GeneratedLevels.TheGeneratorWritesTheSameLevelsEveryRun PROPERTIES FIXTURES_REQUIRED freshgen)
