/******************************************************************************
 User.sc: the player's input. Arrow keys and mouse clicks walk the ego; typed
 keys build a line shown in the status bar, and Enter gives it to the parser.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 997)
(use "Obj")
(use "Event")
(use "Motion")
(use "Feature")

(define INPUT_LENGTH 40)    // characters a typed line holds
(define WALK_DISTANCE 400)  // far enough to leave the screen in any direction

(local
	inputLine[21]  // the typed line: 21 words hold INPUT_LENGTH characters and the end
	// The step of each direction, DIR_STOP to DIR_UP_LEFT.
	dirX[9] = (0 0 1 1 1 0 -1 -1 -1)
	dirY[9] = (0 -1 -1 0 1 1 1 0 -1)
)

(class User of Obj
	(properties
		canInput TRUE
		canControl TRUE
		lastDirection 0
		game 0      // the game object, which gets every typed line
		alterEgo 0  // the actor the player moves
	)

	(method (init)
		StrCpy(@inputLine "")
		(self:showLine())
	)

	// Called once a game cycle: takes the next event and acts on it.
	(method (doit)
		(var pEvent)
		(= pEvent (send Event:new(EVENT_ALL)))
		(if ((send pEvent:type))
			(send pEvent:localize())
			(self:handleEvent(pEvent))
		)
		(send pEvent:dispose())
	)

	(method (handleEvent pEvent)
		(if ((== (send pEvent:type) EVENT_KEY_DOWN) and MapKeyToDir(pEvent))
			// An arrow key is now a direction event.
			(self:walk((send pEvent:message)))
		)
		(else
			(switch ((send pEvent:type))
				(case EVENT_MOUSE_DOWN
					(if (canControl)
						(send alterEgo:setMotion(MoveTo (send pEvent:x) (send pEvent:y)))
					)
				)
				(case EVENT_KEY_DOWN
					(self:typeKey(pEvent))
				)
			)
		)
		(return (send pEvent:claimed))
	)

	// Walks the ego towards the screen's edge in a direction; the same
	// direction again, or DIR_STOP, stops it.
	(method (walk pDirection)
		(if (not canControl)
			(return)
		)
		(if ((== pDirection lastDirection) or (== pDirection DIR_STOP))
			(send alterEgo:setMotion(0))
			(= lastDirection DIR_STOP)
		)
		(else
			(send alterEgo:setMotion(MoveTo
				(+ (send alterEgo:x) (* dirX[pDirection] WALK_DISTANCE))
				(+ (send alterEgo:y) (* dirY[pDirection] WALK_DISTANCE))
			))
			(= lastDirection pDirection)
		)
	)

	// Adds a typed character to the line, takes one off, or sends the line.
	(method (typeKey pEvent)
		(var key, length)
		(if (not canInput)
			(return)
		)
		(= key (send pEvent:message))
		(= length StrLen(@inputLine))
		(switch (key)
			(case KEY_ENTER
				(self:sendLine(pEvent))
			)
			(case KEY_BACKSPACE
				(if (> length 0)
					StrAt(@inputLine (- length 1) 0)
				)
			)
			(case KEY_ESCAPE
				StrAt(@inputLine 0 0)
			)
			(default
				(if ((>= key KEY_SPACE) and (< key 127) and (< length INPUT_LENGTH))
					StrAt(@inputLine length key)
					StrAt(@inputLine (+ length 1) 0)
				)
			)
		)
		(send pEvent:claimed(TRUE))
		(self:showLine())
	)

	// The parser reads the line into the event; the game and then the room
	// get it as a said event and answer with Said.
	(method (sendLine pEvent)
		(if (Parse(@inputLine pEvent))
			(if (not (send pEvent:claimed))
				(send pEvent:type(EVENT_SAID))
				(send game:handleEvent(pEvent))
			)
		)
		StrAt(@inputLine 0 0)
	)

	(method (showLine)
		DrawStatus(@inputLine)
	)
)
