/******************************************************************************
 Main.sc: script 0. Its variables are the game's globals, its first public
 instance is the game object, and SetUpEgo readies the ego in every room.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 0)
(use "Obj")
(use "Game")
(use "Feature")
(use "Cycle")
(use "User")

// The interpreter reads some globals by their number, so their order matters.
(local
	gEgo                 // 0: the player's actor
	gGame                // 1: the game object
	gRoom                // 2: the current room
	gUnused3
	gQuit                // 4: TRUE ends the game after this cycle
	gCast                // 5: everything drawn in the room
	gUnused6
	gUnused7
	gUnused8
	gUnused9
	gUnused10
	gRoomNumber          // 11: the room the ego is in
	gPreviousRoomNumber  // 12: the room it came from
	gNewRoomNumber       // 13: the room to go to at the end of this cycle
)

// The interpreter starts a game it does not know only when the game object
// has this name.
(instance public {sci-fanmade} of Game
	(method (init)
		(= gEgo ego)
		(super:init())
		(= gNewRoomNumber ROOM_MEADOW)
	)
)

(instance ego of Actor
	(properties
		view VIEW_EGO
	)
)

// Readies the ego for walking in a new room.
(procedure public (SetUpEgo)
	(send gEgo:
		view(VIEW_EGO)
		illegalBits(EGO_ILLEGAL_BITS)
		xStep(EGO_X_STEP)
		yStep(EGO_Y_STEP)
		setCycle(Walk)
		setMotion(0)
	)
	(send User:lastDirection(DIR_STOP))
)
