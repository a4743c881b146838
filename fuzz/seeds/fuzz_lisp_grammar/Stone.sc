/******************************************************************************
 Stone.sc: a sample room to copy into a game made from the template. It
 answers typed commands ("look at the stone", "get the stone"), remembers
 what the player has done in local variables, and words its answers in a
 procedure of its own.

 To use it: make a room with New room (say room 3), then replace the text of
 its rm003.sc with this file; change the (script 3) line and the instance
 name if your room has another number. Point an edge of another room at it
 (for example (= east 3) in that room's init), and draw picture 3.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 3)
(use "Main")
(use "Print")

// Local variables keep their values for as long as the room's script is
// loaded; leaving the room and coming back starts them at 0 again.
(local
	lLooks      // how often the player has looked at the stone
	lHaveStone  // TRUE once the stone is taken
)

(instance public rm003 of Rm
	(properties
		picture scriptNumber
		west ROOM_MEADOW  // walking off the west edge leads to the meadow
	)

	(method (init)
		(super:init())
		(self:setScript(StoneScript))
		(send gEgo:
			posn(20 140)
			loop(LOOP_RIGHT)
		)
		SetUpEgo()
		(send gEgo:init())
	)
)

// The room's Script sees every typed line first. Said matches the line the
// player typed against a pattern of words: "look at the stone" matches
// 'look/stone', since articles and prepositions are left out of patterns.
(instance StoneScript of Script
	(properties)

	(method (handleEvent pEvent)
		(super:handleEvent(pEvent))
		(if (Said('get/stone'))
			(if (lHaveStone)
				Print("You already have it.")
			)
			(else
				(= lHaveStone TRUE)
				Print("You pick up the stone. It is smooth and cool.")
			)
		)
		(if (Said('look/stone'))
			LookAtStone()
		)
		(if (Said('look'))
			Print("A small clearing. Something grey lies in the grass.")
		)
	)
)

// Says something new the first two times the player looks at the stone.
(procedure (LookAtStone)
	(++ lLooks)
	(if (lHaveStone)
		Print("The stone is in your pocket.")
		(return)
	)
	(switch lLooks
		(case 1
			Print("A flat grey stone lies in the grass.")
		)
		(case 2
			Print("It is still there. Stones are patient.")
		)
		(default
			Print("You have seen enough of the stone.")
		)
	)
)
