/******************************************************************************
 Game.sc: the game, its rooms and the scripts that run them. The interpreter
 starts a game by sending play to the game object; when play returns, the
 game is over.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 996)
(use "Main")
(use "Obj")
(use "User")
(use "Print")

(local
	message[40]  // the text of a parser complaint
)

// Game: the main loop and room changes. Main.sc makes the one instance.
(class Game of Obj
	(properties
		script 0
	)

	(method (play)
		(= gGame self)
		(= gCast (send Collection:new()))
		(send gCast:init())
		(self:init())
		(send User:init())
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
		Animate((send gCast:elements) TRUE)
		(if (<> gNewRoomNumber gRoomNumber)
			(self:newRoom(gNewRoomNumber))
		)
	)

	// Leaves the current room and starts room pRoomNumber, whose script's
	// first public instance is the room.
	(method (newRoom pRoomNumber)
		(send gCast:release())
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
		Format(@message "I don't know the word \"%s\"." pWord)
		Print(@message)
	)

	(method (syntaxFail pWord pInput)
		Print("That doesn't make sense to me.")
	)
)

// Rm: a room. The interpreter looks for the class of this exact name when it
// starts, and reads from the DrawPic call in its drawPic how pictures are
// drawn, so it must stay in the script of Game and keep the call's four
// arguments.
(class Rm of Obj
	(properties
		picture 0
		number 0
		script 0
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

	// Starts a Script running this room, or none with 0.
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
