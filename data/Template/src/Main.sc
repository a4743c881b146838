/******************************************************************************
 Main.sc: script 0. Its variables are the game's globals and its first public
 instance is the game object. It holds what runs the game: the Game class,
 the rooms' class Rm (a region, Rgn), Locale and the Script class; SetUpEgo
 readies the ego in every room.

 The interpreter starts a game by sending play to the game object; when play
 returns, the game is over. It also looks for the class named Rm as it starts,
 so Rm must be in this script, and reads from the DrawPic call in Rm's drawPic
 how pictures are drawn: keep that call's four arguments.

 The scripts this one uses cannot use it in turn (they would need each other
 to compile), so they keep to their own variables: the cast is the class Cast,
 and User is told the game and the ego.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 0)
(use "Obj")
(use "Feature")
(use "Cycle")
(use "User")
(use "Print")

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
	gMessage[40]         // the text of a parser complaint
)

// Game: the main loop and room changes. The game object below is its one
// instance.
(class Game of Obj
	(properties
		script 0
	)

	(method (play)
		(= gGame self)
		(= gCast Cast)
		(send Cast:init())
		(self:init())
		(send User:init() game(self) alterEgo(gEgo))
		(while (not gQuit)
			(self:doit())
			Wait(GAME_CYCLE_TICKS)
		)
	)

	// After a saved game is restored, the interpreter sends replay instead
	// of play: everything is in place again, only the loop must go on.
	(method (replay)
		(while (not gQuit)
			(self:doit())
			Wait(GAME_CYCLE_TICKS)
		)
	)

	// One game cycle: input, the room, then every member of the cast.
	(method (doit)
		GameIsRestarting(FALSE)  // also lets the interpreter keep an even speed
		(send User:doit())
		(if (script)
			(send script:doit())
		)
		(if (gRoom)
			(send gRoom:doit())
		)
		Animate((send Cast:elements) TRUE)
		(if (<> gNewRoomNumber gRoomNumber)
			(self:newRoom(gNewRoomNumber))
		)
	)

	// Leaves the current room and starts room pRoomNumber, whose script's
	// first public instance is the room.
	(method (newRoom pRoomNumber)
		(send Cast:release())
		(if (gRoom)
			(send gRoom:dispose())
			DisposeScript(gRoomNumber)
		)
		(= gPreviousRoomNumber gRoomNumber)
		(= gRoomNumber pRoomNumber)
		(= gNewRoomNumber pRoomNumber)
		(= gRoom ScriptID(pRoomNumber))
		(send gRoom:init())
	)

	// A typed line goes to the room first; what it leaves is the game's.
	(method (handleEvent pEvent)
		(if (gRoom)
			(send gRoom:handleEvent(pEvent))
		)
		(if (not (send pEvent:claimed))
			(if (Said('quit'))
				(= gQuit TRUE)
			)
			(else
				(if (== (send pEvent:type) EVENT_SAID)
					Print("You can't do that here.")
					(send pEvent:claimed(TRUE))
				)
			)
		)
		(return (send pEvent:claimed))
	)

	// The parser calls these on the game object when it cannot read a line.
	(method (wordFail pWord pInput)
		Format(@gMessage "I don't know the word \"%s\"." pWord)
		Print(@gMessage)
	)

	(method (syntaxFail pWord pInput)
		Print("That doesn't make sense to me.")
	)
)

// Rgn: a region, the code a room or several neighbouring rooms share (a
// forest, a town). It runs a Script as a room does; Rm is a region of its own.
(class Rgn of Obj
	(properties
		script 0
	)

	// Starts a Script running this region, or none with 0.
	(method (setScript pScript)
		(if (script)
			(send script:dispose())
		)
		(= script pScript)
		(if (pScript)
			(send pScript:init(self))
		)
	)

	(method (doit)
		(if (script)
			(send script:doit())
		)
	)

	(method (handleEvent pEvent)
		(if (script)
			(send script:handleEvent(pEvent))
		)
		(return (send pEvent:claimed))
	)

	(method (dispose)
		(self:setScript(0))
		(super:dispose())
	)
)

// Rm: a room. See the top of this script before renaming it or changing
// drawPic.
(class Rm of Rgn
	(properties
		picture 0
		number 0
		north 0
		east 0
		south 0
		west 0
	)

	(method (init)
		(= number gRoomNumber)
		(self:drawPic(picture))
	)

	(method (drawPic pPicture)
		DrawPic(pPicture 0 PIC_CLEAR PIC_DEFAULT_PALETTE)
	)

	(method (doit)
		(super:doit())
		(self:checkEdges())
	)

	// Walking off an edge with a room beside it goes there.
	(method (checkEdges)
		(var egoX, egoY)
		(= egoX (send gEgo:x))
		(= egoY (send gEgo:y))
		(if ((north) and (<= egoY EDGE_TOP))
			(= gNewRoomNumber north)
		)
		(if ((east) and (>= egoX EDGE_RIGHT))
			(= gNewRoomNumber east)
		)
		(if ((south) and (>= egoY EDGE_BOTTOM))
			(= gNewRoomNumber south)
		)
		(if ((west) and (<= egoX EDGE_LEFT))
			(= gNewRoomNumber west)
		)
	)
)

// Locale: the answers to words that hold in several rooms. A room passes the
// events it does not claim to its locale's handleEvent.
(class Locale of Obj)

// Script: a sequence of steps run for a room or an actor. changeState is
// called with each new state; cue moves to the next one.
(class Script of Obj
	(properties
		client 0
		state -1
	)

	(method (init pClient)
		(= client pClient)
		(self:changeState(0))
	)

	(method (changeState newState)
		(= state newState)
	)

	(method (cue)
		(self:changeState((+ state 1)))
	)

	(method (dispose)
		(= client 0)
		(super:dispose())
	)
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
