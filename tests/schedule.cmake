# Read by ctest after the tests the test binaries list. The generator's
# run-to-run tests wait for its fresh run (GenFresh.Generate; its cost and
# the golden replays' are set where they are added). The longest tests start first, so that none of them starts
# last and leaves the other cores idle: their cost is the seconds each took
# under the sanitizers on two cores. ctest goes by its own times once it has
# run the tests in this build folder. (A name no test has is passed over.)
set_tests_properties(GenPictures.GeneratorOutputIsByteIdenticalFromRunToRun
  GeneratedLevels.TheGeneratorWritesTheSameLevelsEveryRun PROPERTIES FIXTURES_REQUIRED freshgen)
foreach(cost
    "GeneratedLevels.EveryLevelPlaysInAllThreeMatchTypes=59"
    "SavedFrames.AFramePutBackHashesAsSavedAndPlaysOnAlike=49"
    "GeneratedLevels.ARiderSteeringForEachNextGateRidesALap=45"
    "Soak.RandomInputInEveryScreenAndMatchTypeRunsWithoutAFault=44"
    "CrowdGrid.AHeavyBattleThroughTheCellsMatchesTestingEveryPersonInEveryFrame=36"
    "NetWar.AKilledHostSendsTheJoinerBackAfterItsWaitOnASlowLine=35"
    "NetWar.AfterALinkDeadForEightSecondsTheWarGoesOnAsOneRun=34"
    "Replay.RecordedMatchesPlayBackToTheSameHashesAndState=33"
    "NetWar.AKilledHostSendsTheJoinerBackToTheMenusWithAMessage=32"
    "RollbackWar.EveryFinalFrameIsTheLocksteps=31"
    "ProjectileStep.AHeavyBattleClosingUpInOnePassMatchesOneRemovalAtATime=31"
    "WallBlocks.AHeavyBattleThroughTheBlocksMatchesReadingEveryWallPixel=27"
    "ReplayFolder.AFullDiskDropsTheNewRecordingsAndKeepsTheOldOnes=23"
    "ComputerRider.AWornRiderRidesToItsPitAndRepairsItsShareOfHealth=19"
    "ComputerRider.PlaysTheSameMatchTheSameWayTwice=17"
    "NetWar.BothMachinesRecordARollbackWarAndEachReplayPlaysBackAlike=14"
    "ComputerRider.BuysForTheMatchTypeAndGetsReady=14"
    "NetWar.ThroughALossyRelayTheWarEndsTheSame=14"
    "RollbackWar.TheNextMatchIsTakenBackOnItsOwnPictures=13")
  string(REPLACE "=" ";" cost "${cost}")
  list(GET cost 0 name)
  list(GET cost 1 seconds)
  set_tests_properties("${name}" PROPERTIES COST ${seconds})
endforeach()
